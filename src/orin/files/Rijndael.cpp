#include "orin/files/Rijndael.h"

// libcrypto's own AES block cipher and CBC mode: its EVP interface would bring every
// algorithm of its default provider into the browser's module (0.9 MB of code).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <climits>

#include "orin/files/FileExceptions.h"

namespace Orin::Files {

CryptoTransform::Secret::~Secret() {
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(iv.data(), iv.size());
}

CryptoTransform::CryptoTransform(const std::uint8_t* key, const std::uint8_t* iv, bool encrypt)
    : secret_(std::make_unique<Secret>()), encrypt_(encrypt) {
  std::copy(key, key + Rijndael::KeyBytes, secret_->key.begin());
  std::copy(iv, iv + Rijndael::BlockBytes, secret_->iv.begin());
}

CryptoTransform::~CryptoTransform() = default;
CryptoTransform::CryptoTransform(CryptoTransform&&) noexcept = default;
CryptoTransform& CryptoTransform::operator=(CryptoTransform&&) noexcept = default;

Bytes CryptoTransform::TransformFinalBlock(ByteView input) const {
  if (!secret_) throw CryptographicException("the transform has been moved from");
  if (!encrypt_ && (input.empty() || input.size() % Rijndael::BlockBytes != 0))
    throw CryptographicException("the data to decrypt is not a whole number of 16-byte blocks");
  if (input.size() > static_cast<std::size_t>(INT_MAX) - Rijndael::BlockBytes)
    throw CryptographicException("the data is too long for one transform");
  // A key schedule and a chaining block per call: the same input gives the same bytes on
  // every call, from any thread.
  AES_KEY schedule;
  const int keyed = encrypt_ ? AES_set_encrypt_key(secret_->key.data(), Rijndael::KeySize, &schedule)
                             : AES_set_decrypt_key(secret_->key.data(), Rijndael::KeySize, &schedule);
  if (keyed != 0) throw CryptographicException("cannot initialise AES-128-CBC");
  std::array<std::uint8_t, Rijndael::BlockBytes> chain = secret_->iv;
  Bytes out;
  if (encrypt_) {
    // PKCS#7: one to sixteen bytes, each the count of them.
    const std::size_t pad = Rijndael::BlockBytes - input.size() % Rijndael::BlockBytes;
    out.assign(input.begin(), input.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    AES_cbc_encrypt(out.data(), out.data(), out.size(), &schedule, chain.data(), AES_ENCRYPT);
  } else {
    out.resize(input.size());
    AES_cbc_encrypt(input.data(), out.data(), input.size(), &schedule, chain.data(), AES_DECRYPT);
    const std::size_t pad = out.back();
    const bool padded = pad >= 1 && pad <= Rijndael::BlockBytes &&
                        std::all_of(out.end() - static_cast<std::ptrdiff_t>(pad), out.end(),
                                    [pad](std::uint8_t b) { return b == pad; });
    if (!padded) {
      OPENSSL_cleanse(out.data(), out.size());
      OPENSSL_cleanse(&schedule, sizeof schedule);
      throw CryptographicException("padding is invalid and cannot be removed");
    }
    out.resize(out.size() - pad);
  }
  OPENSSL_cleanse(&schedule, sizeof schedule);
  OPENSSL_cleanse(chain.data(), chain.size());
  return out;
}

Rijndael::~Rijndael() {
  // Unlike a plain fill before destruction, this wipe is not optimised away.
  OPENSSL_cleanse(key_.data(), key_.size());
  OPENSSL_cleanse(iv_.data(), iv_.size());
}

}  // namespace Orin::Files
