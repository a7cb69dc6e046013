#pragma once
// A stored entry that cannot be read is about to be replaced by a fresh one. Its text is kept
// beside it first (the entry's name followed by ".broken"), so a fault in a reader can never
// destroy a player's data for good: the text can still be looked at and mended by hand.
#include <string>

namespace Orin::Files::BrokenEntry {

// The key under which the text of a broken entry is kept.
std::string KeyOf(const std::string& filename);

// Copies the entry's current text to KeyOf(filename) with one log line. Does nothing when the
// entry is gone or its text is already kept.
void Keep(const std::string& filename);

}  // namespace Orin::Files::BrokenEntry
