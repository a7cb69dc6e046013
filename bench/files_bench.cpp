// The progress store's round trip: Save + Load of a three-key dictionary through the
// encrypted pipeline, and the parts it is made of, to show what dominates (the two PBKDF2
// derivations of 1000 HMAC-SHA1 rounds each, and the preference store's synced write).
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "orin/files/CryptUtil.h"
#include "orin/files/Dictionary.h"
#include "orin/files/FileFactory.h"
#include "orin/files/JsonText.h"
#include "support/TestApp.h"

namespace {

using namespace Orin::Files;

Dictionary Progress() { return Dictionary{{"2", true}, {"4", true}, {"6", false}}; }

void BM_SaveAndLoadProgress(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  Testing::TestApp app;
  const auto& file = FileFactory::Instance();
  Dictionary progress = Progress();
  for (auto _ : state) {
    file->Save("system.dat", progress);
    auto result = file->Load<Dictionary>("system.dat");
    if (!result.Succeeded()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SaveAndLoadProgress)->Unit(benchmark::kMicrosecond);

// The same without the preference store: serialise and deserialise only.
void BM_SerializeAndDeserializeProgress(benchmark::State& state) {
  const auto& resolver = FileFactory::Instance()->SerialzieResolver();
  Dictionary progress = Progress();
  for (auto _ : state) {
    Bytes bytes = resolver.Serialize(progress);
    auto back = resolver.Deserialize<Dictionary>(bytes);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SerializeAndDeserializeProgress)->Unit(benchmark::kMicrosecond);

// One key derivation; a round trip makes two.
void BM_DeriveKey(benchmark::State& state) {
  Bytes salt = ToBytes(FileFactory::cryptIV);
  for (auto _ : state) {
    auto cipher = CryptUtil::CreateRijndael(FileFactory::cryptKey, salt, FileFactory::Iterations);
    benchmark::DoNotOptimize(cipher);
  }
}
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMicrosecond);

// Everything but the derivation: JSON, DEFLATE both ways and AES both ways under a ready key.
void BM_RoundTripWithoutDerivation(benchmark::State& state) {
  auto cipher = CryptUtil::CreateRijndael(FileFactory::cryptKey, ToBytes(FileFactory::cryptIV), FileFactory::Iterations);
  Value progress = Progress();
  for (auto _ : state) {
    auto encryptor = cipher->CreateEncryptor();
    Bytes sealed = CryptUtil::Encrypt(ToBytes(JsonText::Write(progress, false)), encryptor);
    auto decryptor = cipher->CreateDecryptor();
    Bytes plain = CryptUtil::Decrypt(sealed, decryptor);
    Value back = JsonText::Parse(ToText(plain));
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_RoundTripWithoutDerivation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
