#pragma once
// Text layout: the one place where a label's text becomes positions. The label draws with it,
// and game code asks it for the same layout per character (cursor x, cursor y and advance), so
// anything placed over a label's characters (ruby) lands where the label drew them.
//
// Positions are in the label's local space, y up, relative to its pivot, in layout pixels
// (canvas units × scaleFactor). A character's cursor y is the top of its line.
//
// Every UTF-16 code unit of the text has one entry, including rich-text tags, line feeds and
// the low half of a surrogate pair (all with a zero advance). Every unit with a non-zero
// advance is a drawn glyph and gets one quad, spaces included (theirs is empty), so "has an
// advance" and "has a quad" always agree.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/FontLibrary.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  FontLanguage language = FontLanguage::Japanese;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1;
  bool richText = true;
  Color color = Color::white();
  Vector2 generationExtents{100, 100};  // the rectangle's size (canvas units)
  Vector2 pivot{0.5f, 0.5f};
  float scaleFactor = 1;  // layout pixels per canvas unit
};

struct UICharInfo {
  Vector2 cursorPos;  // x: where the pen stood; y: the top of the line
  float charWidth = 0;
};

struct UILineInfo {
  int startCharIdx = 0;
  float height = 0;
  float topY = 0;
};

// A drawn glyph, for building quads.
struct GlyphPlacement {
  int charIndex = 0;
  char32_t codePoint = 0;
  float x = 0, baseline = 0;  // pen position on the baseline
  float size = 14;            // layout pixels
  FontStyle style = FontStyle::Normal;
  Color32 color;
};

// One piece of rich text: a tag (not drawn) or text with its style.
struct RichTextRun {
  bool tag = false;
  int start = 0, length = 0;  // UTF-16 units
};

class TextGenerator {
 public:
  explicit TextGenerator(int initialCapacity = 50);

  // Lays the text out; false (with a log line) when the settings are unusable.
  bool Populate(std::u16string_view text, const TextGenerationSettings& settings);
  bool Populate(std::string_view utf8, const TextGenerationSettings& settings);

  const std::vector<UICharInfo>& characters() const { return characters_; }
  int characterCount() const { return static_cast<int>(characters_.size()); }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  const std::vector<GlyphPlacement>& glyphs() const { return glyphs_; }
  // Width of the widest line and height of all lines, in layout pixels.
  float contentWidth() const { return contentWidth_; }
  float contentHeight() const { return contentHeight_; }

  // Preferred sizes in layout pixels (width with no wrapping; height at the given width).
  float GetPreferredWidth(std::u16string_view text, TextGenerationSettings settings);
  float GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings);

 private:
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
  std::vector<GlyphPlacement> glyphs_;
  float contentWidth_ = 0, contentHeight_ = 0;

  // Scratch, reused between layouts.
  struct Unit {
    char32_t cp = 0;
    float advance = 0;
    float size = 0;
    FontStyle style = FontStyle::Normal;
    Color32 color;
    bool tag = false;
  };
  std::vector<Unit> units_;
};

// Splits a text into rich-text tags and text. Known tags only: <color=#RRGGBB>,
// <color=#RRGGBBAA>, <color=name>, </color>, <size=N>, </size>, <b>, </b>, <i>, </i>. A closing
// tag with nothing open, and anything else in angle brackets, is text.
std::vector<RichTextRun> ParseRichText(std::u16string_view text);
// A colour by name ("red", "white", ...) or #RRGGBB / #RRGGBBAA.
bool ParseColor(std::u16string_view value, Color& out);

}  // namespace Engine
