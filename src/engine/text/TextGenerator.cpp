/*
 * Lays out text with optional rich-text tags into lines, per-unit positions and a list of glyphs
 * to draw. Populate works in four passes: styles and advances, line breaks, line metrics, then
 * positions. Entries are kept for every UTF-16 unit, tags included, so an index into the text is
 * also an index into characters_. Coordinates are scaled pixels with y upwards and the pivot at
 * the origin. Each Populate call replaces the former results, and the preferred-size methods call
 * it too, so they overwrite an earlier layout.
 */
#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Utf.h"

namespace Engine {

namespace {

// None also covers well-formed brackets with an unknown name or a bad value; these stay visible as
// text.
enum class TagKind { None, Bold, BoldEnd, Italic, ItalicEnd, Color, ColorEnd, Size, SizeEnd };

struct Tag {
  TagKind kind = TagKind::None;
  int length = 0;
  Color color;
  float size = 0;
};

// Widens each byte to one UTF-16 unit, which is correct for the ASCII tag and colour names
// compared here. Case matters.
bool Equals(std::u16string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != static_cast<char16_t>(b[i])) return false;
  return true;
}

std::u16string_view Unquote(std::u16string_view v) {
  // Strips one matching pair of quotes. The length test keeps a lone quote from matching itself as
  // both ends.
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// The tag starting at text[i] ('<'), or kind None when it is not one we know.
Tag MatchTag(std::u16string_view text, std::size_t i) {
  // The caller must check kind, as length is set for any closed bracket, even an unknown one. For
  // "<b>" the length is 3, both brackets included.
  Tag tag;
  std::size_t close = text.find(u'>', i + 1);
  if (close == std::u16string_view::npos) return tag;
  std::u16string_view body = text.substr(i + 1, close - i - 1);
  tag.length = static_cast<int>(close - i + 1);
  if (Equals(body, "b")) tag.kind = TagKind::Bold;
  else if (Equals(body, "/b")) tag.kind = TagKind::BoldEnd;
  else if (Equals(body, "i")) tag.kind = TagKind::Italic;
  else if (Equals(body, "/i")) tag.kind = TagKind::ItalicEnd;
  else if (Equals(body, "/color")) tag.kind = TagKind::ColorEnd;
  else if (Equals(body, "/size")) tag.kind = TagKind::SizeEnd;
  else if (body.size() > 6 && Equals(body.substr(0, 6), "color=")) {
    if (ParseColor(Unquote(body.substr(6)), tag.color)) tag.kind = TagKind::Color;
  } else if (body.size() > 5 && Equals(body.substr(0, 5), "size=")) {
    std::u16string_view v = Unquote(body.substr(5));
    float value = 0;
    bool digits = !v.empty(), dot = false;
    float scale = 0.1f;
    // Parsed by hand, with no sign, exponent or unit allowed. For "12.5" the value grows to 1,
    // then 12, and after the dot adds 5 * 0.1. A second dot or any other character rejects the
    // tag.
    for (char16_t c : v) {
      if (c >= u'0' && c <= u'9') {
        if (dot) {
          value += static_cast<float>(c - u'0') * scale;
          scale /= 10;
        } else {
          value = value * 10 + static_cast<float>(c - u'0');
        }
      } else if (c == u'.' && !dot) {
        dot = true;
      } else {
        digits = false;
      }
    }
    // The positive test also rejects "." alone, which has no bad character but a value of 0.
    if (digits && value > 0 && value < 10000) {
      tag.kind = TagKind::Size;
      tag.size = value;
    }
  }
  return tag;
}

int Hex(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// 0x3000 is the ideographic space, as wide as a CJK character.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// Hangul syllables and Latin letters lie outside these ranges, so such words break at spaces
// unless one alone is too wide for the line.
bool IsBreakable(char32_t c) {
  // Characters between which a line may break without a space: CJK scripts, kana and
  // full-width forms.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Runs tags over the text: calls unit(i, tag) for each tag found and the state machine that
// decides which tags count (a closing tag with nothing open is text).
struct TagState {
  // Colours and sizes are stacks, so closing a tag brings back the enclosing value, while bold and
  // italic need only a depth. The four are independent: in "<color=red><size=20></color>" the
  // colour closes although the size is still open. Apply returns false when there is nothing to
  // close.
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0, italic = 0;
  bool Apply(const Tag& t) {
    switch (t.kind) {
      case TagKind::Bold: ++bold; return true;
      case TagKind::Italic: ++italic; return true;
      case TagKind::Color: colors.push_back(t.color); return true;
      case TagKind::Size: sizes.push_back(t.size); return true;
      case TagKind::BoldEnd: if (bold == 0) return false; --bold; return true;
      case TagKind::ItalicEnd: if (italic == 0) return false; --italic; return true;
      case TagKind::ColorEnd: if (colors.empty()) return false; colors.pop_back(); return true;
      case TagKind::SizeEnd: if (sizes.empty()) return false; sizes.pop_back(); return true;
      default: return false;
    }
  }
};

}  // namespace

// Accepts # with six or eight hex digits, or a lower-case name from the table. On failure out is
// left untouched.
bool ParseColor(std::u16string_view v, Color& out) {
  if (!v.empty() && v[0] == u'#') {
    if (v.size() != 7 && v.size() != 9) return false;
    // Alpha starts at 255 for the six-digit form. "#ff8000" gives 255, 128, 0 and 255, or about
    // (1, 0.5, 0, 1).
    int ch[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
      int hi = Hex(v[k + 1]), lo = Hex(v[k + 2]);
      if (hi < 0 || lo < 0) return false;
      ch[k / 2] = hi * 16 + lo;
    }
    out = {ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, ch[3] / 255.0f};
    return true;
  }
  static const struct {
    const char* name;
    unsigned rgb;
  } names[] = {{"aqua", 0x00ffff},     {"black", 0x000000},  {"blue", 0x0000ff},    {"brown", 0xa52a2a},
               {"cyan", 0x00ffff},     {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
               {"grey", 0x808080},     {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
               {"magenta", 0xff00ff},  {"maroon", 0x800000}, {"navy", 0x000080},    {"olive", 0x808000},
               {"orange", 0xffa500},   {"purple", 0x800080}, {"red", 0xff0000},     {"silver", 0xc0c0c0},
               {"teal", 0x008080},     {"white", 0xffffff},  {"yellow", 0xffff00}};
  for (auto& n : names)
    if (Equals(v, n.name)) {
      out = {((n.rgb >> 16) & 255) / 255.0f, ((n.rgb >> 8) & 255) / 255.0f, (n.rgb & 255) / 255.0f, 1};
      return true;
    }
  return false;
}

// Splits the text into consecutive runs that cover it without gaps, each marked as tag or text.
// "a<b>c</b>" gives text at 0, a tag of length 3 at 1, text at 4 and a tag of length 4 at 5. It
// uses the same MatchTag and TagState as Populate, so both agree on what counts as a tag.
std::vector<RichTextRun> ParseRichText(std::u16string_view text) {
  std::vector<RichTextRun> runs;
  TagState state;
  int textStart = 0;
  auto flush = [&](int end) {
    if (end > textStart) runs.push_back({false, textStart, end - textStart});
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'<') continue;
    Tag t = MatchTag(text, i);
    if (t.kind == TagKind::None || !state.Apply(t)) continue;
    flush(static_cast<int>(i));
    runs.push_back({true, static_cast<int>(i), t.length});
    // Lands on the closing bracket; the loop's own step then moves past it.
    i += static_cast<std::size_t>(t.length) - 1;
    textStart = static_cast<int>(i) + 1;
  }
  flush(static_cast<int>(text.size()));
  return runs;
}

TextGenerator::TextGenerator(int initialCapacity) {
  // A negative capacity would become a huge unsigned number, so it is raised to 0 first.
  characters_.reserve(static_cast<std::size_t>(std::max(0, initialCapacity)));
  units_.reserve(static_cast<std::size_t>(std::max(0, initialCapacity)));
}

bool TextGenerator::Populate(std::string_view utf8, const TextGenerationSettings& settings) {
  return Populate(Utf::ToUtf16(utf8), settings);
}

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& s) {
  characters_.clear();
  lines_.clear();
  glyphs_.clear();
  contentWidth_ = contentHeight_ = 0;
  // Written as a negated comparison so that NaN is refused too. The results were cleared above, so
  // a refused call leaves an empty layout.
  if (!(s.fontSize > 0) || !(s.scaleFactor > 0) || !std::isfinite(s.generationExtents.x) ||
      !std::isfinite(s.generationExtents.y)) {
    Log::Warning("text layout skipped: font size and scale must be positive");
    return false;
  }
  FontLibrary& fonts = FontLibrary::Instance();
  const std::size_t n = text.size();
  const float scale = s.scaleFactor;
  const float baseSize = s.fontSize * scale;
  units_.assign(n, Unit{});

  // 1. Styles and advances per code unit.
  TagState state;
  for (std::size_t i = 0; i < n; ++i) {
    if (s.richText && text[i] == u'<') {
      Tag t = MatchTag(text, i);
      if (t.kind != TagKind::None && state.Apply(t)) {
        // The tag's units stay in the array, marked, so that later passes keep the text's indexes.
        for (int k = 0; k < t.length; ++k) units_[i + static_cast<std::size_t>(k)].tag = true;
        i += static_cast<std::size_t>(t.length) - 1;
        continue;
      }
    }
    Unit& u = units_[i];
    // A size tag replaces the base size rather than multiplying it, but is scaled the same way:
    // size 20 at scale 1.5 gives 30 pixels.
    u.size = state.sizes.empty() ? baseSize : state.sizes.back() * scale;
    u.style = MakeStyle(IsBold(s.fontStyle) || state.bold > 0, IsItalic(s.fontStyle) || state.italic > 0);
    u.color = Color32::From(state.colors.empty() ? s.color : state.colors.back());
    std::size_t next = i;
    u.cp = Utf::Next(text, next);  // a lone surrogate half draws the replacement character
    if (next > i + 1) {
      // Copied before the advance is set, so the pair's width is counted once, on the high half.
      units_[i + 1] = u;
      units_[i + 1].cp = 0;  // the low half: an entry with no advance of its own
    }
    u.advance = u.cp ? fonts.Advance(u.cp, u.size, u.style, s.language) : 0;
    if (next > i + 1) ++i;  // the low half was filled above
  }

  // 2. Lines: [start, end) ranges of units.
  struct Line {
    std::size_t start, end;
  };
  std::vector<Line> lines;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float width = s.generationExtents.x * scale;
  std::size_t lineStart = 0;
  std::size_t opportunity = 0;  // a unit before which the line may break (0: none yet)
  float pen = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Unit& u = units_[i];
    if (!u.tag && u.cp == U'\n') {
      // The newline belongs to the line it ends, so each unit falls in exactly one line.
      lines.push_back({lineStart, i + 1});
      lineStart = i + 1;
      pen = 0;
      opportunity = 0;
      continue;
    }
    // A CJK character allows a break before it as well as after it; a space only after it, which
    // keeps the space on the upper line.
    if (IsBreakable(u.cp) && i > lineStart) opportunity = i;
    // Spaces may hang past the edge without wrapping. Requiring pen > 0 puts at least one
    // character on a line however narrow the width, and the small tolerance absorbs float error.
    if (wrap && u.advance > 0 && !IsSpace(u.cp) && pen > 0 && pen + u.advance > width + 0.001f) {
      // Without an opportunity in this line the word is split right here. With width 50 and
      // advances of 10, "aaa bbb" overflows at the second b (50 + 10), so the break goes back to
      // unit 4.
      std::size_t at = opportunity > lineStart ? opportunity : i;
      lines.push_back({lineStart, at});
      lineStart = at;
      opportunity = 0;
      pen = 0;
      // Units between the break and i move to the new line, so their widths are added again; in
      // that example pen restarts at 10.
      for (std::size_t k = at; k < i; ++k) pen += units_[k].advance;
    }
    pen += u.advance;
    if (IsSpace(u.cp) || IsBreakable(u.cp)) opportunity = i + 1;
  }
  // Always adds a last line, so empty text has one line, and so does the space after a final
  // newline.
  lines.push_back({lineStart, n});

  // 3. Line metrics and vertical placement.
  const Vector2 extents = s.generationExtents * scale;
  // With pivot (0.5, 0.5) and extents 200 by 100 this spans -100 to 100 and -50 to 50.
  const Rect rect{-s.pivot.x * extents.x, -s.pivot.y * extents.y, extents.x, extents.y};
  struct Metrics {
    float width, height, ascent;
  };
  std::vector<Metrics> metrics;
  metrics.reserve(lines.size());
  float total = 0;
  for (const Line& line : lines) {
    float maxSize = 0, w = 0, trailing = 0;
    for (std::size_t k = line.start; k < line.end; ++k) {
      const Unit& u = units_[k];
      if (u.tag || u.cp == 0 || u.cp == U'\n') continue;
      maxSize = std::max(maxSize, u.size);
      w += u.advance;
      // Any visible character resets this sum, so just the spaces at the line's end are dropped
      // from its width. Advances 10, 10 and two spaces of 5 give 30 - 10 = 20, which keeps centred
      // and right-aligned text true to its visible part.
      trailing = IsSpace(u.cp) ? trailing + u.advance : 0;
    }
    // A line without characters still takes the height of the base size.
    if (maxSize == 0) maxSize = baseSize;
    Metrics m{w - trailing, fonts.LineHeight(maxSize, s.language) * s.lineSpacing, fonts.Ascender(maxSize, s.language)};
    metrics.push_back(m);
    total += m.height;
    contentWidth_ = std::max(contentWidth_, m.width);
  }
  contentHeight_ = total;
  int anchor = static_cast<int>(s.textAnchor);
  // Value 5, for example, gives column 2 and row 1: right-aligned and vertically centred.
  int column = anchor % 3, row = anchor / 3;
  // The top edge of the first line. For a centred block 60 high in a rect from -50 to 50 it is 50
  // - 20 = 30, so the block ends at -30.
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.yMax() - (rect.height - total) / 2 : rect.yMin() + total;

  // 4. Positions of every unit, and the glyphs to draw.
  characters_.resize(n);
  float lineTop = top;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    const Metrics& m = metrics[li];
    // When overflow is off, a line is hidden if its bottom falls more than half a pixel below the
    // rect. The first line is shown regardless, so a small box is not left blank.
    bool shown = s.verticalOverflow == VerticalWrapMode::Overflow || li == 0 || lineTop - m.height >= rect.yMin() - 0.5f;
    float x = column == 0 ? rect.xMin() : column == 1 ? rect.xMin() + (rect.width - m.width) / 2 : rect.xMax() - m.width;
    float baseline = lineTop - m.ascent;
    lines_.push_back({static_cast<int>(line.start), m.height, lineTop});
    for (std::size_t k = line.start; k < line.end; ++k) {
      const Unit& u = units_[k];
      // Units of a hidden line keep their entries but with zero width, and add no glyphs. The
      // content height still includes the line.
      float advance = shown ? u.advance : 0;
      characters_[k] = {{x, lineTop}, advance};
      if (advance > 0) glyphs_.push_back({static_cast<int>(k), u.cp, x, baseline, u.size, u.style, u.color});
      x += advance;
    }
    lineTop -= m.height;
  }
  return true;
}

// Turns wrapping off, so the result is the width of the longest line as split by newlines alone.
// It is in scaled pixels, without trailing spaces, and 0 when the settings are refused.
float TextGenerator::GetPreferredWidth(std::u16string_view text, TextGenerationSettings settings) {
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  Populate(text, settings);
  return contentWidth_;
}

// Keeps the caller's wrapping mode, so with wrapping on the height depends on generationExtents.x.
float TextGenerator::GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  Populate(text, s);
  return contentHeight_;
}

}  // namespace Engine
