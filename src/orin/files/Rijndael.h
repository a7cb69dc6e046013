#pragma once
// AES-128 in CBC mode with PKCS#7 padding, holding one key and IV. CryptUtil makes it from a
// password; encryptors and decryptors transform a whole array in one final block.
#include <array>
#include <cstdint>
#include <memory>

#include "orin/files/Bytes.h"

namespace Orin::Files {

// Each call starts from the key and IV afresh, with a cipher context of its own: the same
// input gives the same bytes on every call, and one transform may serve several threads.
class CryptoTransform {
 public:
  ~CryptoTransform();
  CryptoTransform(CryptoTransform&&) noexcept;
  CryptoTransform& operator=(CryptoTransform&&) noexcept;

  // The whole input as the final block: padding is added (encryptor) or checked and removed
  // (decryptor). Throws CryptographicException when the cipher refuses the data.
  Bytes TransformFinalBlock(ByteView input) const;
  bool encrypting() const { return encrypt_; }

 private:
  friend class Rijndael;
  CryptoTransform(const std::uint8_t* key, const std::uint8_t* iv, bool encrypt);
  struct Secret {
    std::array<std::uint8_t, 16> key{};
    std::array<std::uint8_t, 16> iv{};
    ~Secret();
  };
  std::unique_ptr<Secret> secret_;  // none once moved from
  bool encrypt_;
};

class Rijndael {
 public:
  static constexpr int KeySize = 128;    // bits
  static constexpr int BlockSize = 128;  // bits
  static constexpr std::size_t KeyBytes = KeySize / 8;
  static constexpr std::size_t BlockBytes = BlockSize / 8;
  using Key = std::array<std::uint8_t, KeyBytes>;
  using IV = std::array<std::uint8_t, BlockBytes>;

  Rijndael(const Key& key, const IV& iv) : key_(key), iv_(iv) {}
  ~Rijndael();
  Rijndael(const Rijndael&) = delete;
  Rijndael& operator=(const Rijndael&) = delete;

  const Key& key() const { return key_; }
  const IV& iv() const { return iv_; }
  CryptoTransform CreateEncryptor() const { return CryptoTransform(key_.data(), iv_.data(), true); }
  CryptoTransform CreateDecryptor() const { return CryptoTransform(key_.data(), iv_.data(), false); }

 private:
  Key key_;
  IV iv_;
};

}  // namespace Orin::Files
