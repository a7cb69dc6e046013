// Arbitrary text as an XML object file: the loader must give objects or a reason.
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "orin/files/XmlObjectLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Orin::XmlObjectLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
