#pragma once
// The story lines the player has seen, kept across runs in the progress store under the key
// "ReadLines": for each script (by the name it is stored under) the numbers of its lines in
// playing order, written as ranges ("0-12,15"). Skipping goes over these and stops at the
// first line not among them.
//
//   ReadLines::Mark("BeforeA", 3);
//   if (ReadLines::IsRead("BeforeA", 4)) ...
//
// A value that cannot be read is logged and counts as nothing read; it is written over only
// when a new line is marked.
#include <string>

namespace Orin::Novels {

class ReadLines {
 public:
  static constexpr const char* Key = "ReadLines";

  static bool IsRead(const std::string& script, int line);
  // Marks the line as read and saves the progress if it was not read before.
  static void Mark(const std::string& script, int line);
};

}  // namespace Orin::Novels
