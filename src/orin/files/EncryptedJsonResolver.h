#pragma once
// The encrypted store's resolver: compact JSON from the JSON serializer, raw DEFLATE, then
// AES-128-CBC under a key and IV derived from the password (CryptUtil).
#include <string>

#include "orin/files/ISerializeResolver.h"

namespace Orin::Files {

class EncryptedJsonResolver : public ISerializeResolver {
 public:
  EncryptedJsonResolver(std::string password, Bytes salt, int iterations);

  Bytes SerializeValue(const Value& value) const override;
  Value DeserializeValue(ByteView bytes) const override;

 private:
  std::string password_;
  Bytes salt_;
  int iterations_;
};

}  // namespace Orin::Files
