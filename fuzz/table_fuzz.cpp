// Arbitrary bytes as the localisation table: the stored table (JSON) and the sheet it is made
// from (tab-separated); the first byte chooses. Every lookup in a table that loaded must work.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "orin/localization/SheetTsv.h"
#include "orin/localization/TableAsset.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    try {
      Orin::Localizations::SheetTsv::Read(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), "fuzz");
    } catch (const std::exception&) {
      // A refused sheet is a result.
    }
    return 0;
  }
  std::shared_ptr<Orin::Localizations::TableAsset> asset;
  try {
    asset = Orin::Localizations::TableAsset::Read(std::vector<std::uint8_t>(data + 1, data + size), "fuzz");
  } catch (const std::runtime_error&) {
    return 0;  // a refused table is a result (the registry's reader logs it)
  }
  // Every lookup in a table that was read must work.
  if (asset) {
    const Orin::Localizations::Table table = asset->Table();
    table.WordCountMap();
    for (const auto code : table.Languages())
      for (int k = 0; k < static_cast<int>(table.sortedKeys()->size()); ++k) table.Get(code, k);
  }
  return 0;
}
