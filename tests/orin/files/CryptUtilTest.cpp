/*
 * Checks CryptUtil's key derivation, cipher and compression against published vectors, by round
 * trips and with damaged input. Encrypt and Decrypt take a password, a salt and an iteration
 * count, from which key and IV are derived, so all three must match for the data to come back.
 * Input that cannot be restored must end in an exception, never in wrong bytes. The small helpers
 * turn hex vectors, seeded random data and a cipher's key and IV into comparable byte arrays.
 */
#include "orin/files/CryptUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <thread>
#include <stdexcept>

#include "orin/files/FileExceptions.h"
#include "support/Threads.h"

namespace Orin::Files {
namespace {

Bytes FromHex(std::string_view hex) {
  Bytes out;
  // Takes two digits per byte and ignores an odd last digit; testing i + 1 also keeps an empty
  // string from underflowing the unsigned size.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// The same seed gives the same bytes on every run, so a failure can be repeated.
Bytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

Bytes Derived(const Rijndael& r) {
  Bytes out(r.key().begin(), r.key().end());
  out.insert(out.end(), r.iv().begin(), r.iv().end());
  return out;
}

// RFC 6070's PBKDF2-HMAC-SHA1 vectors: the key is the first 16 derived bytes, the IV the next 16.
TEST(CryptUtil, DerivesKeyThenIvWithPbkdf2HmacSha1) {
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    const char* prefix;  // the RFC's derived bytes
  };
  const Case cases[] = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
  };
  for (const auto& c : cases) {
    auto cipher = CryptUtil::CreateRijndael(c.password, ToBytes(c.salt), c.iterations);
    Bytes expected = FromHex(c.prefix);
    Bytes got = Derived(*cipher);
    // Only as many bytes as the vector has are compared. The 20-byte ones cover the key and four
    // bytes of the IV; the 25-byte one goes past SHA-1's 20-byte output and so also checks the
    // second derived block.
    got.resize(expected.size());
    EXPECT_EQ(got, expected) << c.password << " " << c.iterations;
    EXPECT_EQ(Rijndael::KeySize, 128);
    EXPECT_EQ(Rijndael::BlockSize, 128);
  }
  // PBKDF2 needs at least one iteration, so zero is refused instead of yielding a key.
  EXPECT_THROW(CryptUtil::CreateRijndael("password", ToBytes("salt"), 0), std::invalid_argument);
}

// SP 800-38A F.2.1: AES-128-CBC; PKCS#7 then adds one whole block of padding.
TEST(CryptUtil, EncryptsWithAes128CbcAndPkcs7) {
  Rijndael::Key key;
  Rijndael::IV iv;
  Bytes k = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  std::copy(k.begin(), k.end(), key.begin());
  for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<std::uint8_t>(i);
  Rijndael cipher(key, iv);
  Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  CryptoTransform encryptor = cipher.CreateEncryptor();
  Bytes encrypted = encryptor.TransformFinalBlock(plain);
  // 32 bytes of plaintext already fill two blocks, and PKCS#7 always pads, so a third block
  // follows: 48. The published vector has no padding, hence the comparison of the first 32 only.
  ASSERT_EQ(encrypted.size(), 48u);
  EXPECT_EQ(Bytes(encrypted.begin(), encrypted.begin() + 32),
            FromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"));
  CryptoTransform decryptor = cipher.CreateDecryptor();
  EXPECT_EQ(decryptor.TransformFinalBlock(encrypted), plain);
}

TEST(CryptUtil, RoundTripsThroughCompressionAndCipher) {
  // Nothing at all, a short text, data that shrinks greatly and data that hardly shrinks.
  const Bytes inputs[] = {Bytes{}, ToBytes("{\"2\":true}"), Bytes(100000, 'a'), RandomBytes(70000, 1)};
  for (const auto& input : inputs) {
    Bytes sealed = CryptUtil::Encrypt(input, "oR1nN0elaSp33dK3", ToBytes("n0vElRubyFur1gan"), 1000);
    EXPECT_EQ(sealed.size() % 16, 0u);
    EXPECT_EQ(CryptUtil::Decrypt(sealed, "oR1nN0elaSp33dK3", ToBytes("n0vElRubyFur1gan"), 1000), input);
    EXPECT_EQ(CryptUtil::Decompress(CryptUtil::Compress(input)), input);
  }
  // Repetitive text really is compressed.
  EXPECT_LT(CryptUtil::Compress(Bytes(100000, 'a')).size(), 1000u);
}

// One encryptor and one decryptor kept and shared, as a bundle loader keeps them: every call
// starts from the IV, whichever call came before and whichever thread makes it.
TEST(CryptUtil, AKeptTransformGivesTheSameBytesOnEveryCallAndOnTwoThreadsAtOnce) {
  ORIN_TEST_NEEDS_THREADS();
  auto cipher = CryptUtil::CreateRijndael("oR1nN0elaSp33dK3", ToBytes("n0vElRubyFur1gan"), 1000);
  CryptoTransform encryptor = cipher->CreateEncryptor();
  CryptoTransform decryptor = cipher->CreateDecryptor();
  // One length is a multiple of 16 and one is not: 4000 bytes seal to 4016 with a full padding
  // block, 333 to 336 with three bytes of padding.
  const Bytes first = RandomBytes(4000, 2), second = RandomBytes(333, 3);
  const Bytes sealedFirst = encryptor.TransformFinalBlock(first);
  const Bytes sealedSecond = encryptor.TransformFinalBlock(second);
  EXPECT_EQ(encryptor.TransformFinalBlock(first), sealedFirst);
  EXPECT_EQ(cipher->CreateEncryptor().TransformFinalBlock(second), sealedSecond) << "as a fresh encryptor makes it";
  EXPECT_EQ(decryptor.TransformFinalBlock(sealedFirst), first);
  EXPECT_EQ(decryptor.TransformFinalBlock(sealedSecond), second);
  // A whole block long, so the length alone is no reason to refuse it.
  EXPECT_THROW(decryptor.TransformFinalBlock(Bytes(16, 0)), CryptographicException);
  EXPECT_EQ(decryptor.TransformFinalBlock(sealedFirst), first) << "a refused call leaves nothing behind";

  // Threads only count mismatches, atomically since both may add at once; the check follows after
  // both have joined.
  std::atomic<int> wrong = 0;
  auto work = [&](const Bytes& sealed, const Bytes& plain) {
    for (int i = 0; i < 200; ++i)
      if (decryptor.TransformFinalBlock(sealed) != plain) ++wrong;
  };
  // std::thread copies its arguments unless they are wrapped in std::cref. The threads decrypt
  // different data, so chaining state shared between calls would show up as wrong plaintext.
  std::thread a(work, std::cref(sealedFirst), std::cref(first));
  std::thread b(work, std::cref(sealedSecond), std::cref(second));
  a.join();
  b.join();
  EXPECT_EQ(wrong, 0);
}

TEST(CryptUtil, DecryptRefusesWrongKeysAndDamagedCiphertext) {
  Bytes salt = ToBytes("n0vElRubyFur1gan");
  Bytes sealed = CryptUtil::Encrypt(ToBytes("{\"2\":true,\"4\":true}"), "oR1nN0elaSp33dK3", salt, 1000);
  // One character or one iteration off is enough. The expected type is the general one, because a
  // wrong key can by chance leave valid padding, and then it falls to decompression to object.
  EXPECT_THROW(CryptUtil::Decrypt(sealed, "oR1nN0elaSp33dK4", salt, 1000), std::runtime_error);
  EXPECT_THROW(CryptUtil::Decrypt(sealed, "oR1nN0elaSp33dK3", ToBytes("n0vElRubyFur1gaN"), 1000), std::runtime_error);
  EXPECT_THROW(CryptUtil::Decrypt(sealed, "oR1nN0elaSp33dK3", salt, 999), std::runtime_error);

  // CBC ciphertext with padding is a whole number of blocks and at least one, which rules out both
  // this and the empty input below.
  Bytes shortened(sealed.begin(), sealed.end() - 1);
  EXPECT_THROW(CryptUtil::Decrypt(shortened, "oR1nN0elaSp33dK3", salt, 1000), CryptographicException);
  EXPECT_THROW(CryptUtil::Decrypt(Bytes{}, "oR1nN0elaSp33dK3", salt, 1000), CryptographicException);
  // In CBC, changing one ciphertext byte garbles the whole plaintext block it belongs to.
  Bytes flipped = sealed;
  flipped.back() ^= 0x5a;  // breaks the padding of the last block
  EXPECT_THROW(CryptUtil::Decrypt(flipped, "oR1nN0elaSp33dK3", salt, 1000), std::runtime_error);
}

TEST(CryptUtil, DecompressRefusesDamagedTruncatedAndOversizedData) {
  Bytes good = CryptUtil::Compress(RandomBytes(5000, 2));
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // A complete stream with one byte after it: Decompress must account for all of its input, not
  // stop at the end of the stream.
  Bytes trailing = good;
  trailing.push_back(0);
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", Bytes{}},
      {"garbage", Bytes{0xff, 0xff, 0xff, 0xff}},
      {"truncated", truncated},
      {"trailing data", trailing},
      {"zlib header", Bytes{0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
  };
  for (const auto& [name, data] : cases) EXPECT_THROW(CryptUtil::Decompress(data), InvalidDataException) << name;

  // A few kilobytes that would inflate to more than the cap stop at the cap.
  Bytes bomb = CryptUtil::Compress(Bytes(CryptUtil::MaxDecompressedSize + 1, 0));
  EXPECT_LT(bomb.size(), 64u * 1024);
  EXPECT_THROW(CryptUtil::Decompress(bomb), InvalidDataException);
  EXPECT_EQ(CryptUtil::Decompress(CryptUtil::Compress(Bytes(CryptUtil::MaxDecompressedSize, 0))).size(),
            CryptUtil::MaxDecompressedSize);
}

}  // namespace
}  // namespace Orin::Files
