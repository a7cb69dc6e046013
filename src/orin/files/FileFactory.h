#pragma once
// The game's two pipelines, both over the preference store:
//   Instance    the encrypted one (compact JSON, raw DEFLATE, AES-128-CBC), made once;
//   JsonTextIO  the plain one (indented JSON), a new pipeline on every request.
#include <memory>
#include <string>

#include "orin/files/Bytes.h"
#include "orin/files/File.h"

namespace Orin::Files {

class FileFactory {
 public:
  // The two fixed 16-character texts of the encrypted store, set when the game is built.
  // They are secrets of the build: nothing may log or show them.
  static const std::string cryptKey;
  // Despite the name, the source of the key derivation's salt, not the cipher's IV.
  static const std::string cryptIV;
  static constexpr int Iterations = 1000;

  static const std::shared_ptr<File>& Instance();
  static std::shared_ptr<File> JsonTextIO();

 private:
  static Bytes BcryptIV() { return ToBytes(cryptIV); }
};

}  // namespace Orin::Files
