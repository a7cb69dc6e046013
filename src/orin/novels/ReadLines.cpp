/*
 * Keeps the numbers of read lines as one JSON text, an object from script name to a string of
 * ranges. IsRead() and Mark() both parse the whole text anew through Loaded(), so no parsed copy
 * can go stale between calls. Mark() adds one number, then writes all scripts back and saves.
 */
#include "orin/novels/ReadLines.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "orin/files/Prefs.h"

namespace Orin::Novels {

namespace {

using Lines = std::map<std::string, std::set<int>>;

// "0-12,15" to {0..12, 15}; false when the text is not of that form.
bool ParseRanges(const std::string& text, std::set<int>& out) {
  // Empty parts are skipped, so an empty text is valid and gives no lines. For "-5" or "3-" one
  // side of the dash is empty, stoi throws, and the catch returns false.
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (part.empty()) continue;
    const auto dash = part.find('-');
    try {
      std::size_t used = 0;
      const int from = std::stoi(part.substr(0, dash), &used);
      if (used != (dash == std::string::npos ? part.size() : dash)) return false;
      int to = from;
      if (dash != std::string::npos) {
        to = std::stoi(part.substr(dash + 1), &used);
        // stoi stops at the first character that is no digit: in "0-12-15" it uses 2 of the 5
        // characters after the first dash, so the text is refused.
        if (used != part.size() - dash - 1) return false;
      }
      if (from < 0 || to < from || to - from > 100000) return false;
      for (int i = from; i <= to; ++i) out.insert(i);
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

// Relies on the set's ascending order to join neighbours: {0, 1, 2, 5} becomes "0-2,5".
std::string WriteRanges(const std::set<int>& lines) {
  std::string out;
  for (auto it = lines.begin(); it != lines.end();) {
    const int from = *it;
    int to = from;
    for (++it; it != lines.end() && *it == to + 1; ++it) to = *it;
    if (!out.empty()) out += ',';
    out += std::to_string(from);
    if (to != from) out += '-' + std::to_string(to);
  }
  return out;
}

// Read from the progress each time: it holds the values of the store in use.
Lines Loaded() {
  Lines lines;
  const std::optional<std::string> text = Files::Prefs::GetString(ReadLines::Key);
  if (!text || text->empty()) return lines;
  // With exceptions off, malformed text gives a discarded value, which is not an object.
  const nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
  bool ok = value.is_object();
  if (ok) {
    for (const auto& [script, ranges] : value.items()) {
      std::set<int> numbers;
      if (!ranges.is_string() || !ParseRanges(ranges.get<std::string>(), numbers)) {
        ok = false;
        break;
      }
      lines[script] = std::move(numbers);
    }
  }
  static std::string reported;  // said once for each broken text, not at every line
  if (!ok && reported != *text) {
    reported = *text;
    Engine::Log::Warning("read lines broken; counted as none read");
  }
  // One bad entry also drops the scripts parsed before it.
  if (!ok) lines.clear();
  return lines;
}

}  // namespace

bool ReadLines::IsRead(const std::string& script, int line) {
  const Lines lines = Loaded();
  auto it = lines.find(script);
  return it != lines.end() && it->second.count(line) > 0;
}

void ReadLines::Mark(const std::string& script, int line) {
  if (script.empty() || line < 0) return;
  Lines lines = Loaded();
  // A line already in the set ends here, without a write or a save.
  if (!lines[script].insert(line).second) return;
  nlohmann::json value = nlohmann::json::object();
  for (const auto& [name, numbers] : lines) value[name] = WriteRanges(numbers);
  Files::Prefs::SetString(Key, value.dump());
  Files::Prefs::Save();
}

}  // namespace Orin::Novels
