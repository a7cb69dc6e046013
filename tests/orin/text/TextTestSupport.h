#pragma once
// Shared by the text tests: readable printing of text values, and a font with fixed advances
// so line-breaking rules can be checked with exact numbers.
#include <map>
#include <ostream>
#include <string>

#include "orin/common/Utf.h"
#include "orin/text/IFontAdvance.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/StringWithRuby.h"

namespace Orin {

inline std::string Show(std::u16string_view s) { return ToUtf8(s); }

inline void PrintTo(const Ruby& r, std::ostream* os) {
  *os << "Ruby(" << r.textPosition << ", " << r.textLength << ", (" << r.bodyStringRange.start << ", "
      << r.bodyStringRange.length << "))";
}

inline void PrintTo(const RichTextBuilder::Tag& t, std::ostream* os) {
  *os << "Tag(" << t.leftIndex << ", \"" << Show(t.left) << "\", " << t.rightIndex << ", "
      << (t.right ? "\"" + Show(*t.right) + "\"" : std::string("none")) << ")";
}

inline void PrintTo(const StringWithRuby& s, std::ostream* os) {
  *os << "StringWithRuby{body \"" << Show(s.body()) << "\", reading \"" << Show(s.joinedRubyText()) << "\", rubies [";
  for (const Ruby& r : s.rubies()) {
    PrintTo(r, os);
    *os << " ";
  }
  *os << "]}";
}

inline void PrintTo(const RichTextBuilder& b, std::ostream* os) {
  *os << "RichTextBuilder{body \"" << Show(b.body()) << "\", reading \"" << Show(b.joinedRubyText())
      << "\", rubies [";
  for (const Ruby& r : b.rubies()) {
    PrintTo(r, os);
    *os << " ";
  }
  *os << "], tags [";
  for (const RichTextBuilder::Tag& t : b.tags()) {
    PrintTo(t, os);
    *os << " ";
  }
  *os << "]}";
}

// The reading of ruby k.
inline std::u16string ReadingAt(const RichTextBuilder& b, int k) {
  const Ruby& r = b.rubies().At(k);
  return b.joinedRubyText().substr(static_cast<size_t>(r.textPosition), static_cast<size_t>(r.textLength));
}
inline std::u16string BaseAt(const RichTextBuilder& b, int k) {
  const Ruby& r = b.rubies().At(k);
  return b.body().substr(static_cast<size_t>(r.bodyStringRange.start), static_cast<size_t>(r.bodyStringRange.length));
}

namespace TextTesting {

// Every character is `advance` pixels wide at size 10 and scales with the size, unless given
// its own width; bold adds one pixel. Counts what it is asked.
class FixedAdvanceFont : public HyphenationJpns::IFontAdvance {
 public:
  explicit FixedAdvanceFont(int advance = 10) : advance_(advance) {}

  void RequestCharacters(std::u16string_view characters, int, HyphenationJpns::FontStyle) override {
    ++requests;
    lastRequest = std::u16string(characters);
  }
  int GetAdvance(char16_t c, int fontSize, HyphenationJpns::FontStyle style) override {
    ++advanceQueries;
    const auto it = widths.find(c);
    int w = it != widths.end() ? it->second : advance_;
    w = w * fontSize / 10;
    if (style == HyphenationJpns::FontStyle::Bold || style == HyphenationJpns::FontStyle::BoldAndItalic) {
      w += 1;
    }
    return w;
  }

  std::map<char16_t, int> widths;
  int requests = 0;
  int advanceQueries = 0;
  std::u16string lastRequest;

 private:
  int advance_;
};

}  // namespace TextTesting
}  // namespace Orin
