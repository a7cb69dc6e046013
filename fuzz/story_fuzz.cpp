// Arbitrary bytes as a story file: the reader either takes rows or names errors, never both,
// never crashes, and every error points at a row and column of the file.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "orin/novels/StoryFile.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto story = Orin::Novels::StoryFile::Parse("fuzz.tsv", text);
  Check(story.errors.empty() || story.rows.empty());
  int rows = 1;
  for (char c : text) rows += c == '\n';
  for (const auto& error : story.errors) {
    Check(error.row >= 1 && error.row <= rows);
    Check(error.column >= 1);
    Check(!error.ToString().empty());
  }
  int number = 0;
  for (const auto& row : story.rows)
    if (const auto* line = std::get_if<Orin::Novels::StoryFile::Line>(&row)) {
      Check(line->number == ++number);
      Check(!line->texts[0].empty());
      Check(line->Voiced() == !line->reading.empty());
    }
  return 0;
}
