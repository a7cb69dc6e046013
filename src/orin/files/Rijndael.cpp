#include "orin/files/Rijndael.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>

#include "orin/files/FileExceptions.h"

namespace Orin::Files {

namespace {
// Leaves no stale entry in this thread's OpenSSL error queue for the next caller to trip on.
[[noreturn]] void Fail(const char* message) {
  ERR_clear_error();
  throw CryptographicException(message);
}
}  // namespace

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
  // A context per call: CBC chains through the context, so a kept one would go on from the
  // previous call's last block instead of the IV.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) Fail("cannot create a cipher context");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, secret_->key.data(), secret_->iv.data(),
                        encrypt_ ? 1 : 0) != 1)
    Fail("cannot initialise AES-128-CBC");
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  Bytes out(input.size() + Rijndael::BlockBytes);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    Fail("the cipher failed");
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    Fail(encrypt_ ? "the cipher failed" : "padding is invalid and cannot be removed");
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

Rijndael::~Rijndael() {
  OPENSSL_cleanse(key_.data(), key_.size());
  OPENSSL_cleanse(iv_.data(), iv_.size());
}

}  // namespace Orin::Files
