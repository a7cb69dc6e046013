#pragma once
// Reads a sheet from tab-separated text, the form the game's table is edited in:
//
//   # comment lines and blank lines are skipped
//   key<TAB>Japanese<TAB>English<TAB>ChineseSimplified<TAB>ChineseTraditional
//   Title.Quit<TAB>おわる<TAB>Quit<TAB>退出<TAB>退出
//
// The first other line names the columns: "key", then one language name per column. An
// empty cell means "no text". Inside a cell, \n is a line break, \t a tab and \\ a
// backslash. A line with more cells than the header, a repeated key or a repeated
// language column is an error naming the file and line.
#include <string>
#include <string_view>

#include "orin/localization/Sheet.h"

namespace Orin::Localizations {

class SheetTsv {
 public:
  // Throws std::runtime_error("<sourceName>:<line>: <what>").
  static Sheet Read(std::string_view text, const std::string& sourceName);
};

}  // namespace Orin::Localizations
