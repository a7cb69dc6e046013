#pragma once
// The plain JSON pipeline's resolver: the engine's JSON writer, indented, as UTF-8 bytes.
// Given a password it writes compact JSON and compresses and encrypts it like the encrypted
// store; the game's own plain pipeline has none.
#include <string>

#include "orin/files/ISerializeResolver.h"

namespace Orin::Files {

class JsonResolver : public ISerializeResolver {
 public:
  JsonResolver() = default;
  JsonResolver(std::string password, Bytes salt, int iterations);

  Bytes SerializeValue(const Value& value) const override;
  Value DeserializeValue(ByteView bytes) const override;

  const std::optional<std::string>& password() const { return password_; }

 private:
  std::optional<std::string> password_;
  Bytes salt_;
  int iterations_ = 0;
};

}  // namespace Orin::Files
