/*
 * Joins JsonText to CryptUtil: a value is written as compact JSON and encrypted, and reading runs
 * the same steps backwards. Both methods only read the members fixed at construction.
 */
#include "orin/files/EncryptedJsonResolver.h"

#include <stdexcept>

#include "orin/files/CryptUtil.h"
#include "orin/files/JsonText.h"

namespace Orin::Files {

EncryptedJsonResolver::EncryptedJsonResolver(std::string password, Bytes salt, int iterations)
    : password_(std::move(password)), salt_(std::move(salt)), iterations_(iterations) {
  // Checked here so that a bad count fails at construction instead of at the first save.
  if (iterations_ < 1) throw std::invalid_argument("the iteration count must be positive");
}

Bytes EncryptedJsonResolver::SerializeValue(const Value& value) const {
  Bytes bytes = ToBytes(JsonText::Write(value, /*indented=*/false));
  return CryptUtil::Encrypt(bytes, password_, salt_, iterations_);
}

Value EncryptedJsonResolver::DeserializeValue(ByteView bytes) const {
  Bytes plain = CryptUtil::Decrypt(bytes, password_, salt_, iterations_);
  return JsonText::Parse(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

}  // namespace Orin::Files
