/*
 * Encodes interleaved float samples into a complete Ogg Vorbis stream in memory. Samples go to the
 * analyser in chunks, finished blocks become packets, and packets are gathered into pages appended
 * to the output. The three header packets must come first, and a final empty write marks the end
 * so the last blocks come out.
 */
#include "support/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace Testing {

std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int rate, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  // The channel count is tested first, as it is also the divisor for the frame count below. Only
  // the info structure exists yet, so it is all that needs clearing before the throw.
  if (channels <= 0 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("cannot encode Ogg Vorbis at this rate or layout");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::vector<std::uint8_t> out;
  ogg_page page;
  auto write = [&out](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  while (ogg_stream_flush(&stream, &page) != 0) write(page);  // the audio starts on a page of its own

  // Takes out every block that is ready. Blocks overlap and packets can be held back, so one chunk
  // may yield none or several; pages are written as they fill.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) write(page);
      }
    }
  };
  // Whole frames only: samples short of a full frame at the end are dropped.
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  // 2500 frames go in as 1024, 1024 and 452.
  for (std::size_t at = 0; at < frames; at += 1024) {
    const std::size_t n = std::min<std::size_t>(1024, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) write(page);

  // Cleared in reverse order of set-up, because the block refers to the analyser state and that
  // refers to the info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace Testing
