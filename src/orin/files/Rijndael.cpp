/*
 * Runs AES-128-CBC through OpenSSL, encrypting or decrypting a whole buffer in one call. The
 * constructor fixes key, IV and direction in a context; TransformFinalBlock then feeds it the
 * input and finishes the padding. Refusals by OpenSSL go through Fail, which turns them into
 * CryptographicException.
 */
#include "orin/files/Rijndael.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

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

void CryptoTransform::CtxDeleter::operator()(evp_cipher_ctx_st* ctx) const { EVP_CIPHER_CTX_free(ctx); }

CryptoTransform::CryptoTransform(const std::uint8_t* key, const std::uint8_t* iv, bool encrypt)
    : ctx_(EVP_CIPHER_CTX_new()), encrypt_(encrypt) {
  if (!ctx_) Fail("cannot create a cipher context");
  if (EVP_CipherInit_ex(ctx_.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
    Fail("cannot initialise AES-128-CBC");
  EVP_CIPHER_CTX_set_padding(ctx_.get(), 1);
}

CryptoTransform::~CryptoTransform() = default;
CryptoTransform::CryptoTransform(CryptoTransform&&) noexcept = default;
CryptoTransform& CryptoTransform::operator=(CryptoTransform&&) noexcept = default;

Bytes CryptoTransform::TransformFinalBlock(ByteView input) {
  if (!ctx_) throw CryptographicException("the transform has been moved from");
  // Padded ciphertext has at least one block: 0 or 20 bytes stop here, 16 or 32 go on.
  if (!encrypt_ && (input.empty() || input.size() % Rijndael::BlockBytes != 0))
    throw CryptographicException("the data to decrypt is not a whole number of 16-byte blocks");
  // OpenSSL takes the length as an int; the margin leaves room for the padding block.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - Rijndael::BlockBytes)
    throw CryptographicException("the data is too long for one transform");
  // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes encrypt to 32 in a buffer
  // of 36.
  Bytes out(input.size() + Rijndael::BlockBytes);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx_.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    Fail("the cipher failed");
  if (EVP_CipherFinal_ex(ctx_.get(), out.data() + written, &last) != 1)
    Fail(encrypt_ ? "the cipher failed" : "padding is invalid and cannot be removed");
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

Rijndael::~Rijndael() {
  // Unlike a plain fill before destruction, this wipe is not optimised away.
  OPENSSL_cleanse(key_.data(), key_.size());
  OPENSSL_cleanse(iv_.data(), iv_.size());
}

}  // namespace Orin::Files
