/*
 * Turns plain bytes into a compressed, encrypted block and back. Encrypting deflates first and
 * then runs the cipher; decrypting runs the cipher first and then inflates, so the two chains
 * mirror each other. The password forms derive key and IV afresh on each call, then hand over to
 * the forms that take a ready transform. Nothing is kept between calls. Bytes that do not inflate
 * surface as InvalidDataException, while a compressor that fails gives a runtime_error.
 */
#include "orin/files/CryptUtil.h"

// libcrypto's own SHA-1, under our HMAC and PBKDF2: its EVP interface would bring every
// algorithm of its default provider into the browser's module (0.9 MB of code).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>
#include <string>

#include "orin/files/FileExceptions.h"

namespace Orin::Files {

namespace {

// HMAC-SHA1 (RFC 2104) under one key: the inner and outer hashes start from the key's
// blocks once, and each message goes on from copies of them.
class HmacSha1 {
 public:
  static constexpr std::size_t kBlock = SHA_CBLOCK;
  static constexpr std::size_t kDigest = SHA_DIGEST_LENGTH;
  using Digest = std::array<std::uint8_t, kDigest>;

  explicit HmacSha1(std::string_view key) {
    std::array<std::uint8_t, kBlock> block{};
    // A key longer than the 64-byte block is replaced by its 20-byte hash, leaving 44 zero bytes
    // behind it. A key of up to 64 bytes is used as it is and padded with zeros, so a 10-byte key
    // is followed by 54 of them.
    if (key.size() > kBlock) {
      SHA_CTX c;
      SHA1_Init(&c);
      SHA1_Update(&c, key.data(), key.size());
      SHA1_Final(block.data(), &c);
      OPENSSL_cleanse(&c, sizeof c);
    } else {
      std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<std::uint8_t, kBlock> pad;
    for (std::size_t i = 0; i < kBlock; ++i) pad[i] = block[i] ^ 0x36;
    SHA1_Init(&inner_);
    SHA1_Update(&inner_, pad.data(), pad.size());
    for (std::size_t i = 0; i < kBlock; ++i) pad[i] = block[i] ^ 0x5c;
    SHA1_Init(&outer_);
    SHA1_Update(&outer_, pad.data(), pad.size());
    OPENSSL_cleanse(block.data(), block.size());
    OPENSSL_cleanse(pad.data(), pad.size());
  }
  ~HmacSha1() {
    OPENSSL_cleanse(&inner_, sizeof inner_);
    OPENSSL_cleanse(&outer_, sizeof outer_);
  }
  HmacSha1(const HmacSha1&) = delete;
  HmacSha1& operator=(const HmacSha1&) = delete;

  // The MAC of the two parts one after the other.
  Digest Mac(ByteView first, ByteView second = {}) const {
    SHA_CTX c = inner_;
    SHA1_Update(&c, first.data(), first.size());
    SHA1_Update(&c, second.data(), second.size());
    Digest digest;
    SHA1_Final(digest.data(), &c);
    c = outer_;
    // The inner digest must be absorbed here before SHA1_Final overwrites the same array with the
    // finished MAC.
    SHA1_Update(&c, digest.data(), digest.size());
    SHA1_Final(digest.data(), &c);
    OPENSSL_cleanse(&c, sizeof c);
    return digest;
  }

 private:
  SHA_CTX inner_, outer_;
};

// PBKDF2 (RFC 8018, 5.2) with HMAC-SHA1 as its pseudorandom function.
void Pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations, std::uint8_t* out, std::size_t size) {
  const HmacSha1 mac(password);
  for (std::uint32_t index = 1; size > 0; ++index) {
    // The block number in big-endian order, counted from 1: the first block hashes the salt
    // followed by 00 00 00 01.
    const std::uint8_t big[4] = {static_cast<std::uint8_t>(index >> 24), static_cast<std::uint8_t>(index >> 16),
                                 static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index)};
    HmacSha1::Digest u = mac.Mac(salt, ByteView(big, sizeof big));
    HmacSha1::Digest t = u;
    // u already holds the first round, so a count of 1000 runs 999 more, each hashing the previous
    // u and folding it into t by XOR.
    for (int i = 1; i < iterations; ++i) {
      u = mac.Mac(u);
      for (std::size_t k = 0; k < t.size(); ++k) t[k] ^= u[k];
    }
    // The last block may be cut short: 32 bytes take 20 from block 1 and 12 from block 2.
    const std::size_t n = std::min(size, t.size());
    std::copy_n(t.begin(), n, out);
    out += n;
    size -= n;
    OPENSSL_cleanse(u.data(), u.size());
    OPENSSL_cleanse(t.data(), t.size());
  }
}

// Releases the stream on every way out of Compress/Decompress.
struct DeflateStream {
  z_stream s{};
  // Set only once the init call has succeeded, so the destructor does not end a stream that was
  // never started.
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

// A negative value selects raw DEFLATE, with no zlib header or checksum, and 15 gives a window of
// 2^15 bytes, 32 KiB. Both directions share it, because an inflater expecting a header would
// reject this data.
constexpr int kRawDeflateWindowBits = -15;
constexpr std::size_t kChunk = 16 * 1024;

}  // namespace

std::unique_ptr<Rijndael> CryptUtil::CreateRijndael(std::string_view password, ByteView salt, int iterations) {
  // Without this check a count of 0 or less would skip the extra rounds and derive the same bytes
  // as a count of 1.
  if (iterations < 1) throw std::invalid_argument("the iteration count must be positive");
  std::array<std::uint8_t, Rijndael::KeyBytes + Rijndael::BlockBytes> derived{};
  Pbkdf2HmacSha1(password, salt, iterations, derived.data(), derived.size());
  Rijndael::Key key;
  Rijndael::IV iv;
  std::copy_n(derived.begin(), key.size(), key.begin());
  // The IV spans two PBKDF2 blocks: derived bytes 16-19 end the first one and 20-31 start the
  // second.
  std::copy_n(derived.begin() + key.size(), iv.size(), iv.begin());
  OPENSSL_cleanse(derived.data(), derived.size());
  auto cipher = std::make_unique<Rijndael>(key, iv);
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(iv.data(), iv.size());
  return cipher;
}

Bytes CryptUtil::Encrypt(ByteView bytes, CryptoTransform& encryptor) {
  // Compression has to come first, since ciphertext has no patterns left for DEFLATE to shorten.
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

Bytes CryptUtil::Decrypt(ByteView encryptedBytes, std::string_view key, ByteView salt, int iterations) {
  auto cipher = CreateRijndael(key, salt, iterations);
  CryptoTransform decryptor = cipher->CreateDecryptor();
  return Decrypt(encryptedBytes, decryptor);
}

Bytes CryptUtil::Compress(ByteView bytes) {
  // zlib counts input in an unsigned int, so the cast below would cut a larger size.
  if (bytes.size() > UINT_MAX) throw std::length_error("too much data to compress at once");
  DeflateStream z;
  if (deflateInit2(&z.s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("cannot start the compressor");
  z.open = true;
  // The bound depends on the stream's settings, so it is asked for only after deflateInit2.
  Bytes out(deflateBound(&z.s, static_cast<uLong>(bytes.size())));
  z.s.next_in = const_cast<Bytef*>(bytes.data());  // zlib does not write through next_in
  z.s.avail_in = static_cast<uInt>(bytes.size());
  z.s.next_out = out.data();
  z.s.avail_out = static_cast<uInt>(out.size());
  // The bound holds the whole stream, so one call finishes it.
  if (deflate(&z.s, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("the compressor did not finish");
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
    // Tested before each growth, and room shrinks near the limit, so the buffer never exceeds
    // MaxDecompressedSize.
    if (out.size() >= MaxDecompressedSize)
      throw InvalidDataException("the compressed data inflates to more than " +
                                 std::to_string(MaxDecompressedSize >> 20) + " MiB");
    std::size_t before = out.size();
    std::size_t room = std::min(kChunk, MaxDecompressedSize - before);
    out.resize(before + room);
    // Set again each round, because the resize may have moved the buffer.
    z.s.next_out = out.data() + before;
    z.s.avail_out = static_cast<uInt>(room);
    int rc = inflate(&z.s, Z_NO_FLUSH);
    // Drops the part inflate did not fill, so the next round appends right after real output:
    // 16384 bytes of room with 6384 left over adds 10000.
    out.resize(before + (room - z.s.avail_out));
    if (rc == Z_STREAM_END) break;
    if (rc == Z_DATA_ERROR) throw InvalidDataException(std::string("damaged compressed data: ") + (z.s.msg ? z.s.msg : "?"));
    if (rc == Z_MEM_ERROR) throw InvalidDataException("out of memory while inflating");
    // Input used up while output room remains means the stream wants more bytes than there are;
    // empty input ends here too. With avail_out at 0, output may still be pending, so the loop
    // goes on.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && z.s.avail_in == 0 && z.s.avail_out != 0))
      throw InvalidDataException("the compressed data ends before its last block");
    if (rc != Z_OK) throw InvalidDataException("cannot inflate the data");
  }
  // inflate stops at the final block and leaves later bytes unread, so a remainder shows that the
  // input is more than one stream.
  if (z.s.avail_in != 0) throw InvalidDataException("data follows the end of the compressed stream");
  return out;
}

}  // namespace Orin::Files
