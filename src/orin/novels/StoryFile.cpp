/*
 * Turns the text of a story file into rows of lines and commands, or into a list of errors. Parse
 * cuts the text into rows and gives each one that is neither blank nor a comment to a Reader of
 * its own, which appends to the shared StoryFile either a checked row or what is wrong with it.
 * Reading goes on after a bad row, so one pass reports the errors of the whole file, and the rows
 * are dropped only at the end. Fail applies the same all-or-nothing rule to errors found later.
 */
#include "orin/novels/StoryFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <stdexcept>

#include "orin/common/Utf.h"
#include "orin/text/RichTextBuilder.h"

namespace Orin::Novels {

// Same order as Line::texts: index 1 is "en" and texts[1] the English text.
const std::array<std::string_view, StoryFile::TextColumns> StoryFile::TextColumnNames = {"ja", "en", "zh-Hans",
                                                                                         "zh-Hant"};
const std::array<std::string_view, 8> StoryFile::Emotions = {"plain", "happy", "teasing", "proud",
                                                             "sad",   "angry", "shy",     "surprised"};

namespace {

constexpr std::string_view None = "—";
constexpr std::string_view CommandMark = "▶";

// Keeps empty cells, so positions hold: "a\t\tb" gives three columns. There is at least one column
// even for an empty row, so columns[0] can be read unchecked. The views point into the row's text.
std::vector<std::string_view> SplitColumns(std::string_view row) {
  std::vector<std::string_view> columns;
  for (std::size_t start = 0;;) {
    const std::size_t tab = row.find('\t', start);
    columns.push_back(row.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return columns;
    start = tab + 1;
  }
}

bool Known(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The markup as the talk window will take it apart; the error's words say what
// is wrong.
std::string MarkupProblem(const std::string& text, bool rubyAllowed) {
  try {
    const RichTextBuilder parsed = RichTextBuilder::Parse(ToUtf16(text));
    if (!rubyAllowed && !parsed.rubies().Empty()) return "ruby is written in the Japanese text only";
  } catch (const std::invalid_argument& e) {
    return std::string("broken markup: ") + e.what();
  }
  // An empty result means the markup is sound.
  return {};
}

class Reader {
 public:
  Reader(StoryFile& story, int row) : story_(story), row_(row) {}

  void Error(int column, std::string message) {
    story_.errors.push_back({story_.file, row_, column, std::move(message)});
  }

  // A wrong column count ends the reading, since the cells can't be matched to fields. Later
  // faults are only recorded and the line is still added, so one row can report several; Parse
  // clears the rows afterwards.
  void ReadLine(const std::vector<std::string_view>& columns, int number) {
    StoryFile::Line line;
    line.row = row_;
    line.number = number;
    line.speaker = std::string(columns[0]);
    // Points at the first missing column: with two columns present, the error is at column 3.
    if (columns.size() < 4) return Error(static_cast<int>(columns.size()) + 1, "a line needs picture, voice and text");
    if (columns.size() > 3 + StoryFile::TextColumns)
      return Error(static_cast<int>(3 + StoryFile::TextColumns + 1), "more columns than languages");
    line.picture = std::string(columns[1]);
    if (line.picture.empty()) Error(2, "no picture");
    ReadVoice(line, columns[2]);
    // Cells count from 0 and reported columns from 1: the English text, i = 1, is cell 4 and
    // column 5. Translations left off the end of the row stay empty.
    for (std::size_t i = 0; i < StoryFile::TextColumns && 3 + i < columns.size(); ++i) {
      const int column = static_cast<int>(StoryFile::FirstTextColumn + i);
      line.texts[i] = std::string(columns[3 + i]);
      if (i == 0 && line.texts[0].empty()) Error(column, "no Japanese text");
      if (const std::string problem = MarkupProblem(line.texts[i], i == 0); !problem.empty()) Error(column, problem);
    }
    story_.rows.emplace_back(std::move(line));
  }

  void ReadCommand(const std::vector<std::string_view>& columns) {
    StoryFile::Command command;
    command.row = row_;
    if (columns.size() < 2 || columns[1].empty()) return Error(2, "no command");
    if (columns.size() > 3) return Error(4, "a command takes one argument column");
    command.name = std::string(columns[1]);
    const std::string_view argument = columns.size() > 2 ? columns[2] : std::string_view();
    const auto words = Words(argument);
    if (command.name == "Flash" || command.name == "FlashSingle" || command.name == "StopVoice") {
      // A cell of nothing but spaces yields no words and passes as no argument.
      if (!words.empty()) return Error(3, command.name + " takes no argument");
    } else if (command.name == "ChangeImage") {
      if (words.size() != 1 || words[0] == None) return Error(3, "ChangeImage needs one still");
      command.argument = std::string(words[0]);
    } else if (command.name == "PlaySound" || command.name == "PlayMusic") {
      const bool sound = command.name == "PlaySound";
      // Only the exact second word "loop" raises the limit to two words: "crowd loop" passes,
      // "crowd twice" is an error, and so is "— loop".
      command.loop = sound && words.size() == 2 && words[1] == "loop";
      if (words.empty() || words.size() > (command.loop ? 2u : 1u) || (words[0] == None && command.loop))
        return Error(3, sound ? "PlaySound needs a sound (and loop), or —" : "PlayMusic needs a piece, or —");
      if (words[0] != None) command.argument = std::string(words[0]);
    } else if (command.name == "Wait") {
      float seconds = -1;
      const std::string_view text = words.size() == 1 ? words[0] : std::string_view();
      // The whole word must be used up, so "1.5s" is refused although its start is a number.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      if (words.size() != 1 || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
          seconds < 0 || seconds > 60)
        return Error(3, "Wait needs seconds from 0 to 60");
      command.seconds = seconds;
    } else {
      return Error(2, "unknown command " + command.name);
    }
    story_.rows.emplace_back(std::move(command));
  }

 private:
  // Emotion and reading are set together after the last check, so a line that counts as voiced
  // also has a reading. An empty cell is an error; silence has to be written as —.
  void ReadVoice(StoryFile::Line& line, std::string_view voice) {
    if (voice == None) return;
    // Splits at the first colon; later ones belong to the reading.
    const std::size_t colon = voice.find(':');
    if (colon == std::string_view::npos) return Error(3, "a voice is — or emotion:reading");
    const std::string_view emotion = voice.substr(0, colon);
    if (!Known(emotion, StoryFile::Emotions)) return Error(3, "unknown emotion " + std::string(emotion));
    if (voice.size() == colon + 1) return Error(3, "a voice needs its reading");
    if (line.speaker != "女") return Error(3, "only the heroine speaks with a voice");
    line.emotion = std::string(emotion);
    line.reading = std::string(voice.substr(colon + 1));
  }

  static std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t start = text.find_first_not_of(' ', at);
      if (start == std::string_view::npos) break;
      // For the last word find gives npos, which min turns into the end of the text.
      const std::size_t end = std::min(text.find(' ', start), text.size());
      words.push_back(text.substr(start, end - start));
      at = end;
    }
    return words;
  }

  StoryFile& story_;
  int row_;
};

}  // namespace

std::string StoryFile::Error::ToString() const {
  return file + ":" + std::to_string(row) + ":" + std::to_string(column) + ": " + message;
}

StoryFile StoryFile::Parse(std::string file, std::string_view text) {
  StoryFile story;
  story.file = std::move(file);
  // row counts every line of the file, number only the dialogue lines, voiced or not. Adding a
  // line therefore shifts the clip names of the voiced lines after it.
  int row = 0, number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view content = text.substr(start, end - start);
    // Steps past the line feed; after a last row without one, start lies beyond the size and the
    // loop ends.
    start = end + 1;
    // Counted before blank rows and comments are skipped, so errors give the row as an editor
    // shows it.
    ++row;
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    if (content.empty() || content.front() == '#') continue;
    Reader reader(story, row);
    // A byte that is no UTF-8 would be shown as something else than was
    // written.
    if (ToUtf8(ToUtf16(content)) != content) {
      reader.Error(1, "not UTF-8");
      continue;
    }
    // These views into the caller's text last only for this turn of the loop; the Reader copies
    // what it keeps into strings.
    const auto columns = SplitColumns(content);
    if (columns[0] == CommandMark)
      reader.ReadCommand(columns);
    else if (columns[0] == "女" || columns[0] == "男" || columns[0] == "地の文")
      reader.ReadLine(columns, ++number);
    else
      reader.Error(1, "who speaks: 女, 男, 地の文, or ▶ for a command");
  }
  if (!story.errors.empty()) story.rows.clear();
  return story;
}

// Pads to two digits: 2 gives "A_02", 12 gives "A_12", 100 gives "A_100".
std::string StoryFile::ClipName(std::string_view script, int number) {
  return std::string(script) + (number < 10 ? "_0" : "_") + std::to_string(number);
}

// The pointers lead into rows, so they are good only until rows changes; Fail, which clears it,
// ends them.
std::vector<const StoryFile::Line*> StoryFile::Lines() const {
  std::vector<const Line*> lines;
  for (const Row& row : rows)
    if (const Line* line = std::get_if<Line>(&row)) lines.push_back(line);
  return lines;
}

void StoryFile::Fail(int row, int column, std::string message) {
  errors.push_back({file, row, column, std::move(message)});
  rows.clear();
}

}  // namespace Orin::Novels
