/*
 * Parses the text in one pass, line by line: the first line that is neither blank nor a comment
 * sets the language columns, and later ones add their cells to a dictionary that Sheet::Create
 * groups by key. Format errors go through the fail lambda, which throws with the source name and
 * the current line number, so no partial sheet is returned.
 */
#include "orin/localization/SheetTsv.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace Orin::Localizations {

namespace {

// Empty cells are kept so that positions match the header: a, two tabs, b gives three cells, the
// middle one empty. The views point into the line's text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return cells;
}

std::string Unescape(std::string_view cell, const auto& fail) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      out.push_back(cell[i]);
      continue;
    }
    // fail throws, so the switch below does not read past the end.
    if (++i == cell.size()) fail("a cell ends with a lone backslash");
    switch (cell[i]) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case '\\': out.push_back('\\'); break;
      default: fail(std::string("unknown escape \\") + cell[i]);
    }
  }
  return out;
}

}  // namespace

Sheet SheetTsv::Read(std::string_view text, const std::string& sourceName) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // spreadsheets like to add a BOM
  DoubleDictionary<std::string, std::string, std::string> dictionary;
  std::vector<std::string> columns;
  std::set<std::string> keys;
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(sourceName + ":" + std::to_string(lineNumber) + ": " + what);
  };

  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // One past the size ends the loop. Text ending in a line break gets one more pass with an
    // empty line, which is skipped.
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    auto cells = SplitTabs(line);
    // An empty column list means the header is still to come.
    if (columns.empty()) {
      if (cells.front() != "key") fail("the header must start with the column \"key\"");
      std::set<std::string_view> seen;
      for (std::size_t i = 1; i < cells.size(); ++i) {
        if (cells[i].empty()) fail("a language column has no name");
        if (!seen.insert(cells[i]).second) fail("the language column " + std::string(cells[i]) + " appears twice");
        columns.emplace_back(cells[i]);
      }
      if (columns.empty()) fail("the header names no language");
      continue;
    }
    if (cells.size() > columns.size() + 1) fail("more cells than the header has columns");
    const std::string key = Unescape(cells.front(), fail);
    if (key.empty()) fail("a row has no key");
    if (!keys.insert(key).second) fail("the key " + key + " appears twice");
    for (std::size_t i = 1; i < cells.size(); ++i) {
      // A key whose text cells are all empty adds nothing and so is absent from the sheet.
      if (cells[i].empty()) continue;
      dictionary.Add(columns[i - 1], key, Unescape(cells[i], fail));
    }
  }
  if (columns.empty()) fail("no header line");
  return Sheet::Create(dictionary);
}

}  // namespace Orin::Localizations
