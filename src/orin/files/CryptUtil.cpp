/*
 * Compresses and encrypts byte arrays, and undoes both in the opposite order. The password
 * overloads derive a fresh cipher through CreateRijndael, make a transform from it and pass that
 * to the overloads taking a CryptoTransform. No state is shared between calls. Failures leave as
 * exceptions, with OpenSSL and zlib resources released by the small owner types below.
 */
#include "orin/files/CryptUtil.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>
#include <string>

#include "orin/files/FileExceptions.h"

namespace Orin::Files {

namespace {

// One deleter with two overloads serves both the algorithm and its context.
struct KdfDeleter {
  void operator()(EVP_KDF* k) const { EVP_KDF_free(k); }
  void operator()(EVP_KDF_CTX* c) const { EVP_KDF_CTX_free(c); }
};

// Releases the stream on every way out of Compress/Decompress.
struct DeflateStream {
  // zlib's internal state points back to this z_stream, so the struct must stay where it was
  // initialised and must not be copied.
  z_stream s{};
  // Set only after deflateInit2 succeeds, so a failed start is not followed by deflateEnd.
  bool open = false;
  ~DeflateStream() {
    if (open) deflateEnd(&s);
  }
};
struct InflateStream {
  z_stream s{};
  bool open = false;
  ~InflateStream() {
    if (open) inflateEnd(&s);
  }
};

// A negative value selects raw DEFLATE without zlib's header and checksum. Compress and Decompress
// must agree on it, or stored data no longer inflates.
constexpr int kRawDeflateWindowBits = -15;
constexpr std::size_t kChunk = 16 * 1024;

}  // namespace

// The work grows with the iteration count and is repeated on every call; the password overloads
// pay for it each time.
std::unique_ptr<Rijndael> CryptUtil::CreateRijndael(std::string_view password, ByteView salt, int iterations) {
  if (iterations < 1) throw std::invalid_argument("the iteration count must be positive");
  std::unique_ptr<EVP_KDF, KdfDeleter> kdf(EVP_KDF_fetch(nullptr, OSSL_KDF_NAME_PBKDF2, nullptr));
  if (!kdf) {
    // OpenSSL queues errors per thread; entries left behind could be mistaken for the failure of a
    // later call.
    ERR_clear_error();
    throw CryptographicException("PBKDF2 is not available");
  }
  std::unique_ptr<EVP_KDF_CTX, KdfDeleter> ctx(EVP_KDF_CTX_new(kdf.get()));
  if (!ctx) {
    ERR_clear_error();
    throw CryptographicException("cannot create a key derivation");
  }

  // OpenSSL takes the parameters as non-const pointers but only reads them.
  std::string pass(password);
  Bytes saltCopy(salt.begin(), salt.end());
  unsigned int iter = static_cast<unsigned int>(iterations);
  // Mode 1 turns off SP 800-132's minimums, so a resolver with an empty salt still works.
  int pkcs5Mode = 1;
  char digest[] = "SHA1";
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, pass.data(), pass.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltCopy.data(), saltCopy.size()),
      OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iter),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5Mode),
      OSSL_PARAM_construct_end(),
  };
  // Key and IV come from one derivation of 16 + 16 = 32 bytes. SHA-1 gives 20 bytes a block, so
  // PBKDF2 runs two blocks, and the IV takes its first 4 bytes from the first block and 12 from
  // the second. Changing either size or the order changes what old data decrypts to.
  std::array<std::uint8_t, Rijndael::KeyBytes + Rijndael::BlockBytes> derived{};
  int ok = EVP_KDF_derive(ctx.get(), derived.data(), derived.size(), params);
  // Wiped before the result is checked, so the failure path is covered too. OPENSSL_cleanse is
  // used because a plain memset on a dying buffer may be optimised away.
  OPENSSL_cleanse(pass.data(), pass.size());
  if (ok != 1) {
    OPENSSL_cleanse(derived.data(), derived.size());
    ERR_clear_error();
    throw CryptographicException("PBKDF2 key derivation failed");
  }
  Rijndael::Key key;
  Rijndael::IV iv;
  std::copy_n(derived.begin(), key.size(), key.begin());
  std::copy_n(derived.begin() + key.size(), iv.size(), iv.begin());
  OPENSSL_cleanse(derived.data(), derived.size());
  auto cipher = std::make_unique<Rijndael>(key, iv);
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(iv.data(), iv.size());
  return cipher;
}

Bytes CryptUtil::Encrypt(ByteView bytes, CryptoTransform& encryptor) {
  // Compression has to come first: ciphertext has no redundancy left to squeeze out.
  Bytes compressed = Compress(bytes);
  return encryptor.TransformFinalBlock(compressed);
}

Bytes CryptUtil::Encrypt(ByteView bytes, std::string_view password, ByteView salt, int iterations) {
  auto cipher = CreateRijndael(password, salt, iterations);
  CryptoTransform encryptor = cipher->CreateEncryptor();
  return Encrypt(bytes, encryptor);
}

Bytes CryptUtil::Decrypt(ByteView encryptedBytes, CryptoTransform& decryptor) {
  Bytes compressed = decryptor.TransformFinalBlock(encryptedBytes);
  return Decompress(compressed);
}

// The password, salt and count must match those used for Encrypt. With a wrong password the bytes
// decrypt to noise, which normally fails at the padding or while inflating.
Bytes CryptUtil::Decrypt(ByteView encryptedBytes, std::string_view key, ByteView salt, int iterations) {
  auto cipher = CreateRijndael(key, salt, iterations);
  CryptoTransform decryptor = cipher->CreateDecryptor();
  return Decrypt(encryptedBytes, decryptor);
}

Bytes CryptUtil::Compress(ByteView bytes) {
  // zlib counts input in a uInt, so a longer span would be cut short by the cast below.
  if (bytes.size() > UINT_MAX) throw std::length_error("too much data to compress at once");
  DeflateStream z;
  if (deflateInit2(&z.s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("cannot start the compressor");
  z.open = true;
  Bytes out(deflateBound(&z.s, static_cast<uLong>(bytes.size())));
  z.s.next_in = const_cast<Bytef*>(bytes.data());  // zlib does not write through next_in
  z.s.avail_in = static_cast<uInt>(bytes.size());
  z.s.next_out = out.data();
  z.s.avail_out = static_cast<uInt>(out.size());
  // The bound holds the whole stream, so one call finishes it.
  if (deflate(&z.s, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("the compressor did not finish");
  // The buffer was sized for the worst case; total_out is what was really written.
  out.resize(z.s.total_out);
  return out;
}

Bytes CryptUtil::Decompress(ByteView bytes) {
  if (bytes.size() > UINT_MAX) throw InvalidDataException("too much data to inflate at once");
  InflateStream z;
  if (inflateInit2(&z.s, kRawDeflateWindowBits) != Z_OK) throw std::runtime_error("cannot start the decompressor");
  z.open = true;
  z.s.next_in = const_cast<Bytef*>(bytes.data());
  z.s.avail_in = static_cast<uInt>(bytes.size());
  Bytes out;
  for (;;) {
    if (out.size() >= MaxDecompressedSize)
      throw InvalidDataException("the compressed data inflates to more than " +
                                 std::to_string(MaxDecompressedSize >> 20) + " MiB");
    std::size_t before = out.size();
    // Output grows by at most 16 KiB a round and never past the limit: 40000 bytes arrive as
    // 16384, 16384 and 7232.
    std::size_t room = std::min(kChunk, MaxDecompressedSize - before);
    out.resize(before + room);
    z.s.next_out = out.data() + before;
    z.s.avail_out = static_cast<uInt>(room);
    int rc = inflate(&z.s, Z_NO_FLUSH);
    // Drops the part of the chunk that inflate left unfilled, so the next round appends directly
    // after real data.
    out.resize(before + (room - z.s.avail_out));
    if (rc == Z_STREAM_END) break;
    if (rc == Z_DATA_ERROR) throw InvalidDataException(std::string("damaged compressed data: ") + (z.s.msg ? z.s.msg : "?"));
    if (rc == Z_MEM_ERROR) throw InvalidDataException("out of memory while inflating");
    // Input used up with output space left means the stream was cut off. If the chunk is full
    // instead, inflate may still hold pending output, so the loop goes round again. Empty input
    // ends here as well.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && z.s.avail_in == 0 && z.s.avail_out != 0))
      throw InvalidDataException("the compressed data ends before its last block");
    if (rc != Z_OK) throw InvalidDataException("cannot inflate the data");
  }
  if (z.s.avail_in != 0) throw InvalidDataException("data follows the end of the compressed stream");
  return out;
}

}  // namespace Orin::Files
