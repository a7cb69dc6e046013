// Arbitrary bytes as a clip (Ogg Vorbis through libvorbisfile; WAV, FLAC and whatever else
// libsndfile recognises): the header check, the whole decode and the stream must each end in
// a sound or a reason.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioStream.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
  std::string error;
  if (!Engine::ReadAudioInfo(*bytes, error)) return 0;
  Engine::DecodeAudio(*bytes, error);
  if (auto stream = Engine::AudioStream::Open({{}, bytes}, error)) {
    // Play it on past its end, looping, so the seam and a jump are read too.
    std::vector<float> out(4096 * static_cast<std::size_t>(stream->channels()));
    std::int64_t position = 0;
    bool ended = false;
    std::uint32_t serial = stream->PrepareStart(0);
    for (int i = 0; i < 24 && !ended; ++i) {
      stream->Fill();
      stream->Read(out.data(), 4096, serial, true, true, position, ended);
      if (i == 12) serial = stream->RequestSeek(stream->lengthFrames() / 2);
    }
  }
  return 0;
}
