/*
 * Converts between codes and sheet names by scanning one table in both directions.
 */
#include "orin/localization/LanguageCode.h"

#include <array>
#include <utility>

namespace Orin {

namespace {
constexpr std::array<std::pair<std::string_view, LanguageCode>, 4> Names{{
    {"English", LanguageCode::English},
    {"Japanese", LanguageCode::Japanese},
    {"ChineseSimplified", LanguageCode::ChineseSimplified},
    {"ChineseTraditional", LanguageCode::ChineseTraditional},
}};
}  // namespace

std::optional<LanguageCode> TryParseLanguageCode(std::string_view name) {
  for (const auto& [n, code] : Names)
    if (n == name) return code;
  return std::nullopt;
}

std::string LanguageCodeName(LanguageCode code) {
  for (const auto& [n, c] : Names)
    if (c == code) return std::string(n);
  // Code 23, say, becomes "23", which TryParseLanguageCode turns down, so only codes in the table
  // survive a round trip.
  return std::to_string(static_cast<std::int32_t>(code));
}

}  // namespace Orin
