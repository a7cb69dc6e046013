// Arbitrary bytes as a picture file: the PNG and SVG header checks, which decide the size
// and refuse what is too large before anything is decoded.
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Only what reads a header: a PNG is decoded when first drawn, an SVG with a declared size
  // when first rasterised. Bytes that are neither go to SDL_image's own decoders.
  Engine::Bytes bytes(data, data + size);
  if (auto sprite = Engine::Sprite::FromBytes(bytes, "fuzz")) {
    const auto s = sprite->size();
    if (!(s.x > 0 && s.y > 0)) __builtin_trap();
    if (!sprite->isVector() && (s.x > 8192 || s.y > 8192)) __builtin_trap();
  }
  return 0;
}
