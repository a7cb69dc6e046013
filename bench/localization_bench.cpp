// Table lookups at run time (binary search over the stored keys, linear scan of the columns)
// and the build-time conversion of a sheet, at a size well beyond the game's table.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "orin/localization/LocalizationSetting.h"
#include "orin/localization/Sheet.h"

using namespace Orin;
using namespace Orin::Localizations;

namespace {

Sheet MakeSheet(int keys) {
  Sheet sheet;
  for (int i = 0; i < keys; ++i) {
    // Spreads the keys over 17 screen prefixes, while the running number keeps each one unique:
    // item 20 becomes Screen3.Label20.
    const std::string key = "Screen" + std::to_string(i % 17) + ".Label" + std::to_string(i);
    sheet.items.push_back({key,
                           {{"Japanese", "ラベル" + std::to_string(i)},
                            {"English", "Label " + std::to_string(i)},
                            {"ChineseSimplified", "标签" + std::to_string(i)},
                            {"ChineseTraditional", "標籤" + std::to_string(i)}}});
  }
  return sheet;
}

void BM_TableGetByKey(benchmark::State& state) {
  const Table table = MakeSheet(static_cast<int>(state.range(0))).ToTable(LocalizationSetting().languages);
  const auto& keys = *table.sortedKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    auto text = table.Get(LanguageCode::ChineseSimplified, keys[i]);
    benchmark::DoNotOptimize(text);
    // Jumps through the keys so that neighbouring lookups differ. 7919 is prime and shares no
    // factor with 30 or 2000, so every key comes up once before any repeats; with 2000 keys the
    // order is 0, 1919, 1838. An empty table would divide by zero here.
    i = (i + 7919) % keys.size();
  }
}
BENCHMARK(BM_TableGetByKey)->Arg(30)->Arg(2000);

void BM_SheetToTable(benchmark::State& state) {
  const Sheet sheet = MakeSheet(static_cast<int>(state.range(0)));
  // The language settings are built anew in each iteration, so their cost is part of the figure.
  for (auto _ : state) benchmark::DoNotOptimize(sheet.ToTable(LocalizationSetting().languages));
}
BENCHMARK(BM_SheetToTable)->Arg(30)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of the library's macro so that console logging is off before any benchmark
// runs.
int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
