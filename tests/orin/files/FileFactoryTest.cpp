// What FileFactory.Instance stores must read with any standard tool, and the reverse: these
// tests decode and encode "system.dat" with Python's cryptography and zlib modules and with
// the openssl command line, never with our own code.
#include "orin/files/FileFactory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/platform/PreferenceStore.h"
#include "orin/files/CryptUtil.h"
#include "orin/files/Dictionary.h"
#include "support/TestApp.h"

namespace Orin::Files {
namespace {

// Both modes derive 32 bytes with PBKDF2 and split them: the first 16 are the AES key, the last 16
// the CBC IV. Decoding undoes Base64, AES, PKCS7 and raw DEFLATE in that order; encoding runs the
// stages the other way. A window size of -15 means DEFLATE without a zlib header or checksum, and
// the assert rejects a stream that ends early or has bytes after its end. With validate=True a
// single character outside the Base64 alphabet fails the script.
constexpr const char* kPythonScript = R"(
import base64, os, sys, zlib
from cryptography.hazmat.primitives import hashes, padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

derived = PBKDF2HMAC(algorithm=hashes.SHA1(), length=32, salt=os.environ["ORIN_TEST_SALT"].encode(),
                     iterations=1000).derive(os.environ["ORIN_TEST_PASSWORD"].encode())
key, iv = derived[:16], derived[16:]
mode, path = sys.argv[1], sys.argv[2]
if mode == "decode":
    sealed = base64.b64decode(open(path).read(), validate=True)
    d = Cipher(algorithms.AES(key), modes.CBC(iv)).decryptor()
    u = padding.PKCS7(128).unpadder()
    deflated = u.update(d.update(sealed) + d.finalize()) + u.finalize()
    inflater = zlib.decompressobj(-15)
    text = inflater.decompress(deflated)
    assert inflater.eof and not inflater.unused_data
    sys.stdout.write(text.decode("utf-8"))
else:
    c = zlib.compressobj(wbits=-15)
    deflated = c.compress(open(path, "rb").read()) + c.flush()
    p = padding.PKCS7(128).padder()
    e = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    sys.stdout.write(base64.b64encode(e.update(p.update(deflated) + p.finalize()) + e.finalize()).decode())
)";

// Runs a shell command; its standard output, or nullopt when it fails.
std::optional<std::string> RunCommand(const std::string& command) {
  // The deleter closes the pipe if an append throws, so the child process is still waited for.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return std::nullopt;
  std::string out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  // The exit status comes from pclose, so it is called by hand here. release() gives up ownership
  // first; with get() the deleter would close the same stream a second time.
  if (::pclose(pipe.release()) != 0) return std::nullopt;
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed when the statement ends, and a
  // tool started next sees all of it. Binary mode keeps the bytes as given.
  std::ofstream(path, std::ios::binary) << text;
}

class FileFactoryInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The secrets go to the tools through their environment, not their command lines.
    ::setenv("ORIN_TEST_PASSWORD", FileFactory::cryptKey.c_str(), 1);
    ::setenv("ORIN_TEST_SALT", FileFactory::cryptIV.c_str(), 1);
    script_ = app.dataDir() / "store.py";
    WriteFile(script_, kPythonScript);
  }
  void TearDown() override {
    ::unsetenv("ORIN_TEST_PASSWORD");
    ::unsetenv("ORIN_TEST_SALT");
  }
  static bool HavePython() {
    // Python exits non-zero if either import fails, which RunCommand turns into nullopt.
    return RunCommand("python3 -c 'import cryptography, zlib' 2>/dev/null").has_value();
  }
  std::optional<std::string> Python(const char* mode, const std::filesystem::path& input) {
    return RunCommand("python3 '" + script_.string() + "' " + mode + " '" + input.string() + "'");
  }

  Testing::TestApp app;
  std::filesystem::path script_;
};

TEST_F(FileFactoryInterop, PythonReadsWhatTheGameStored) {
  if (!HavePython()) GTEST_SKIP() << "python3 with the cryptography module is not installed";
  // The name is one character, U+3042, as three UTF-8 bytes. The expected text below has it raw,
  // not as an escape.
  FileFactory::Instance()->Save("system.dat", Dictionary{{"2", true}, {"4", false}, {"name", "\xe3\x81\x82"}});
  auto stored = app.dataDir() / "stored.txt";
  WriteFile(stored, Engine::PlayerPrefs::GetString("system.dat"));
  auto text = Python("decode", stored);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "{\"2\":true,\"4\":false,\"name\":\"\xe3\x81\x82\"}");
}

TEST_F(FileFactoryInterop, TheGameReadsWhatPythonStored) {
  if (!HavePython()) GTEST_SKIP() << "python3 with the cryptography module is not installed";
  auto json = app.dataDir() / "progress.json";
  // Unlike the text Save writes, this has spaces after its colons and commas. The whole number 3
  // must come back as the double 3.0.
  WriteFile(json, "{\"6\": true, \"count\": 3, \"nested\": {\"a\": [1.5, null]}}");
  auto stored = Python("encode", json);
  ASSERT_TRUE(stored.has_value());
  Engine::PlayerPrefs::SetString("system.dat", *stored);
  auto result = FileFactory::Instance()->Load<Dictionary>("system.dat");
  ASSERT_TRUE(result.Succeeded());
  EXPECT_EQ(*result.value(),
            (Dictionary{{"6", true}, {"count", 3.0}, {"nested", Dictionary{{"a", ValueList{1.5, nullptr}}}}}));
}

std::string Hex(ByteView bytes) {
  std::ostringstream s;
  // The high half of the byte comes first, in lower case: 0x4f gives 4f. The comparison with the
  // derived bytes and the -K and -iv arguments both need two digits for each byte.
  for (auto b : bytes) s << "0123456789abcdef"[b >> 4] << "0123456789abcdef"[b & 15];
  return s.str();
}

TEST_F(FileFactoryInterop, OpensslDerivesTheSameKeyAndDecryptsTheStore) {
  if (!RunCommand("openssl version >/dev/null 2>&1")) GTEST_SKIP() << "the openssl command is not installed";
  // openssl kdf takes its password on the command line; the shell reads it from the
  // environment so it never appears in this program's own strings.
  auto derived = RunCommand(
      "openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt \"pass:$ORIN_TEST_PASSWORD\" "
      "-kdfopt \"salt:$ORIN_TEST_SALT\" -kdfopt iter:1000 PBKDF2");
  ASSERT_TRUE(derived.has_value());
  // openssl prints the bytes as upper-case pairs joined by colons, so 4F:A0 has to become 4fa0
  // before it can be compared with Hex.
  std::string hex;
  for (char c : *derived)
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto cipher = CryptUtil::CreateRijndael(FileFactory::cryptKey, ToBytes(FileFactory::cryptIV), 1000);
  // Of the 64 digits, the first 32 must be the key and the next 32 the IV, the same split as in
  // the Python script.
  ASSERT_EQ(hex, Hex(cipher->key()) + Hex(cipher->iv()));

  Dictionary progress{{"2", true}};
  FileFactory::Instance()->Save("system.dat", progress);
  auto stored = app.dataDir() / "stored.b64";
  auto deflated = app.dataDir() / "deflated.bin";
  WriteFile(stored, Engine::PlayerPrefs::GetString("system.dat"));
  // -K and -iv hand over the derived values directly, so openssl does no derivation of its own
  // here; -a -A reads the Base64 as one unbroken line. openssl also checks and strips the padding,
  // so bad padding fails the command.
  ASSERT_TRUE(RunCommand("openssl enc -d -aes-128-cbc -a -A -K " + Hex(cipher->key()) + " -iv " + Hex(cipher->iv()) +
                  " -in '" + stored.string() + "' -out '" + deflated.string() + "'"));
  std::ifstream in(deflated, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // openssl leaves the DEFLATE bytes and CryptUtil::Decompress inflates them, so this test checks
  // the key and the cipher independently, while the Python tests cover compression as well.
  EXPECT_EQ(ToText(CryptUtil::Decompress(bytes)), "{\"2\":true}");
}

}  // namespace
}  // namespace Orin::Files
