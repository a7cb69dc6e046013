// make_bundle FOLDER NAME OUTPUT — packs a folder into an asset bundle and prints its CRC-32.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleBuilder.h"

int main(int argc, char** argv) {
  // Wrong usage exits with 2, a failed build or write with 1, so a calling script can tell them
  // apart.
  if (argc != 4) {
    std::cerr << "usage: make_bundle FOLDER NAME OUTPUT\n";
    return 2;
  }
  try {
    Engine::Bytes bytes = Engine::AssetBundleBuilder::Build(argv[1], argv[2]);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Streams do not throw by default; this one test catches both a failed open and a failed
    // write.
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    std::printf("%s %u\n", argv[3], Engine::AssetBundle::Crc32(bytes));
  } catch (const std::exception& e) {
    std::cerr << "make_bundle: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
