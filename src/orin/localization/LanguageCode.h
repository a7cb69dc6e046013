#pragma once
// Languages are numbered as the operating system reports them, so the system language can be
// compared with a table's columns directly. Only four of them ever have a column; any other
// value (the system's French, say) is still a valid code that simply finds no text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orin {

enum class LanguageCode : std::int32_t {
  English = 10,
  Japanese = 22,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
};

// The exact, case-sensitive names a sheet writes in its language column: "Japanese", not
// "japanese". Anything else is none.
std::optional<LanguageCode> TryParseLanguageCode(std::string_view name);
// The sheet name of a code, or its number for codes without one.
std::string LanguageCodeName(LanguageCode code);

}  // namespace Orin
