#pragma once
// The stored localisation table, "TableAsset": on disk a JSON file with the two fields in
// this order,
//   {"sortedKeys": ["Config.Close", ...],
//    "languages": [{"code": 22, "words": ["閉じる", ...]}, ...]}
// where a word is a string or null (no text for that key in that language).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orin/localization/Table.h"

namespace Orin::Localizations {

class TableAsset {
 public:
  std::shared_ptr<const Localizations::Table::Keys> sortedKeys = std::make_shared<const Localizations::Table::Keys>();
  std::shared_ptr<const Localizations::Table::Columns> languages = std::make_shared<const Localizations::Table::Columns>();

  // A table over the asset's own arrays, and back: nothing is copied either way.
  Localizations::Table Table() const { return Localizations::Table(sortedKeys, languages); }
  void SetTable(const Localizations::Table& table) {
    sortedKeys = table.sortedKeys();
    languages = table.languages();
  }

  // Throws std::runtime_error naming what is wrong: not JSON, the wrong shape, keys out of
  // order or repeated (the lookup's binary search would miss them), no language at all, two
  // columns for one language, or a column whose length differs from the keys'.
  static std::shared_ptr<TableAsset> FromJson(const nlohmann::json& json);
  static std::shared_ptr<TableAsset> Read(const std::vector<std::uint8_t>& bytes, const std::string& name);
  std::string ToJson() const;  // indented, fields in the stored order
};

}  // namespace Orin::Localizations
