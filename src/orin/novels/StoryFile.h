#pragma once
// A scene's story as its stored file (assets/story/<script>.tsv) gives it: one row per line of
// dialogue or per command between the opening fade-in and the closing fade-out, columns
// parted by tabs. A row that starts with # is a comment, and so is an empty one.
//
//   who     picture  voice                 ja                       en          zh-Hans   zh-Hant
//   女      困る     shy:ねえ。            ……ねえ。私のこと{覚:おぼ}えてる？  …Hey. …   ……喂。…   ……喂。…
//   地の文  困る     —                     放課後の教室。           After school…
//   ▶       ChangeImage  image1
//   ▶       PlaySound    crowd loop
//   ▶       Wait         1.5
//
// who is 女 (the heroine), 男 (the player's character), 地の文 (narration) or ▶ (a command).
// A line's voice is — (none) or emotion:reading, the kana the voice tool speaks; only the
// heroine speaks with a voice. Ruby ({base:reading}) is written in the Japanese text only; an
// empty translation shows the Japanese text. Commands: ChangeImage <still>, PlaySound <sound>
// [loop] or PlaySound —, PlayMusic <music> or PlayMusic —, Wait <seconds>, Flash,
// FlashSingle, StopVoice. Which stills, sounds and pictures a name may mean is the script's
// business (Resolve-time); this reader only checks the form.
//
//   StoryFile story = StoryFile::Parse("story/A.tsv", text);
//   if (!story.errors.empty()) Log(story.errors[0].ToString());   // "story/A.tsv:12:3: …"
//
// A file with any error keeps its errors and no rows: a scene is played whole or not at all.
#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orin::Novels {

class StoryFile {
 public:
  // The text columns, in this order: Japanese, English, Simplified and Traditional Chinese.
  static constexpr std::size_t TextColumns = 4;
  static constexpr int FirstTextColumn = 4;
  static const std::array<std::string_view, TextColumns> TextColumnNames;
  // The feelings a voiced line may be spoken with.
  static const std::array<std::string_view, 8> Emotions;

  struct Error {
    std::string file;
    int row = 0;     // 1-based line of the file
    int column = 0;  // 1-based tab column
    std::string message;
    std::string ToString() const;
  };

  struct Line {
    int row = 0;
    int number = 0;  // 1-based among the scene's lines: the clip <script>_<nn> of a voiced line
    std::string speaker;
    std::string picture;
    std::string emotion;  // empty: no voice
    std::string reading;
    std::array<std::string, TextColumns> texts;
    bool Voiced() const { return !emotion.empty(); }
  };

  struct Command {
    int row = 0;
    std::string name;
    std::string argument;  // a still, sound or music name; empty for — and for commands without one
    bool loop = false;     // PlaySound … loop
    float seconds = 0;     // Wait
  };

  using Row = std::variant<Line, Command>;

  std::string file;
  std::vector<Row> rows;
  std::vector<Error> errors;

  static StoryFile Parse(std::string file, std::string_view text);

  // The voice clip of a line: "A_02" for line 2 of script A.
  static std::string ClipName(std::string_view script, int number);
  // The lines only, in order.
  std::vector<const Line*> Lines() const;
  // Adds an error found while resolving the file's names, and drops the rows.
  void Fail(int row, int column, std::string message);
};

}  // namespace Orin::Novels
