/*
 * Turns a Value into bytes and back through JsonText, with CryptUtil in between only when a
 * password is held. Both directions test the same password_, so bytes must be read by a resolver
 * set up like the one that wrote them.
 */
#include "orin/files/JsonResolver.h"

#include "orin/files/CryptUtil.h"
#include "orin/files/JsonText.h"

namespace Orin::Files {

JsonResolver::JsonResolver(std::string password, Bytes salt, int iterations)
    : password_(std::move(password)), salt_(std::move(salt)), iterations_(iterations) {}

Bytes JsonResolver::SerializeValue(const Value& value) const {
  Bytes bytes = ToBytes(JsonText::Write(value, /*indented=*/!password_));
  if (password_) return CryptUtil::Encrypt(bytes, *password_, salt_, iterations_);
  return bytes;
}

Value JsonResolver::DeserializeValue(ByteView bytes) const {
  if (password_) {
    // plain has to outlive the Parse call, because the view passed to it only points into this
    // buffer.
    Bytes plain = CryptUtil::Decrypt(bytes, *password_, salt_, iterations_);
    return JsonText::Parse(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
  }
  return JsonText::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Orin::Files
