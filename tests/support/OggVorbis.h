#pragma once
// Clips made in the tests themselves, encoded as the game ships its sounds: Ogg Vorbis, written
// with libvorbisenc on every platform (the browser build has no other encoder).
#include <cstdint>
#include <vector>

namespace Testing {

// Interleaved samples (channels each frame) at `rate`, as one Ogg Vorbis stream in memory.
std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int rate,
                                          float quality = 0.4f);

}  // namespace Testing
