#pragma once
// The encrypted store's byte stages: raw DEFLATE, then AES-128-CBC under a key and IV derived
// from a password with PBKDF2-HMAC-SHA1 (bytes 0-15 key, 16-31 IV). Nothing is stored beside
// the ciphertext, so the same password, salt and iteration count must be used to read it back.
#include <memory>
#include <string_view>

#include "orin/files/Bytes.h"
#include "orin/files/Rijndael.h"

namespace Orin::Files {

class CryptUtil {
 public:
  // Inflating more than this is treated as damaged data rather than a reason to run out of
  // memory: the game's stores are a few hundred bytes.
  static constexpr std::size_t MaxDecompressedSize = 16u << 20;

  static std::unique_ptr<Rijndael> CreateRijndael(std::string_view password, ByteView salt, int iterations);

  static Bytes Encrypt(ByteView bytes, CryptoTransform& encryptor);
  static Bytes Encrypt(ByteView bytes, std::string_view password, ByteView salt, int iterations);
  static Bytes Decrypt(ByteView encryptedBytes, CryptoTransform& decryptor);
  static Bytes Decrypt(ByteView encryptedBytes, std::string_view key, ByteView salt, int iterations);

  static Bytes Compress(ByteView bytes);
  // Throws InvalidDataException for damaged or truncated data, data after the end of the
  // stream, or output beyond MaxDecompressedSize.
  static Bytes Decompress(ByteView bytes);
};

}  // namespace Orin::Files
