#pragma once
// A localisation table of the given lines, each "key" or "key text" (the text defaults to
// the key), in Japanese: what the battle's table-made texts need without the game's assets.
#include <optional>
#include <string>
#include <vector>

#include "orin/localization/Localization.h"
#include "orin/localization/Sheet.h"

namespace BattleTesting {

inline void UseTexts(std::vector<std::string> lines) {
  Orin::Localization::Create(
      [lines] {
        Orin::Localizations::Sheet sheet;
        for (const std::string& line : lines) {
          const std::size_t space = line.find(' ');
          sheet.items.push_back({line.substr(0, space), {{"Japanese", line}}});
        }
        return std::optional<Orin::Localizations::Table>(sheet.ToTable(std::vector{Orin::LanguageCode::Japanese}));
      },
      Orin::LanguageCode::Japanese);
}

}  // namespace BattleTesting
