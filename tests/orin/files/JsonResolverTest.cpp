/*
 * Checks the two formats of JsonResolver: indented plain JSON without a password, and compact JSON
 * that is compressed and encrypted with one. Each format must read back what it wrote, and the
 * sealed one must match EncryptedJsonResolver byte for byte.
 */
#include "orin/files/JsonResolver.h"

#include <gtest/gtest.h>

#include "orin/files/CryptUtil.h"
#include "orin/files/Dictionary.h"
#include "orin/files/EncryptedJsonResolver.h"

namespace Orin::Files {
namespace {

TEST(JsonResolver, WithoutAPasswordWritesIndentedPlainJson) {
  JsonResolver plain;
  EXPECT_FALSE(plain.password().has_value());
  Bytes bytes = plain.Serialize(Dictionary{{"a", 1.0}});
  EXPECT_EQ(ToText(bytes), "{\n    \"a\": 1\n}");
  EXPECT_EQ(*plain.Deserialize<Dictionary>(bytes), (Dictionary{{"a", 1.0}}));
}

TEST(JsonResolver, WithAPasswordWritesCompactJsonCompressedAndEncrypted) {
  const Bytes salt = ToBytes("saltsaltsaltsalt");
  JsonResolver sealed("0123456789abcdef", salt, 1000);
  Bytes bytes = sealed.Serialize(Dictionary{{"a", 1.0}});
  EXPECT_EQ(bytes.size() % 16, 0u);
  // Decrypt gives back the JSON text itself, so it undoes the compression as well as the cipher.
  EXPECT_EQ(ToText(CryptUtil::Decrypt(bytes, "0123456789abcdef", salt, 1000)), "{\"a\":1}");
  EXPECT_EQ(*sealed.Deserialize<Dictionary>(bytes), (Dictionary{{"a", 1.0}}));
  // The same format as the encrypted store's resolver under the same secrets.
  EncryptedJsonResolver store("0123456789abcdef", salt, 1000);
  // Equal bytes are possible because the key and IV both come from the password and salt, with
  // nothing random added.
  EXPECT_EQ(store.Serialize(Dictionary{{"a", 1.0}}), bytes);
}

}  // namespace
}  // namespace Orin::Files
