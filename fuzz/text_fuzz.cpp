// Arbitrary text through ruby and tag parsing, cutting, inserting, writing back and wrapping.
// Malformed markup may be refused with std::invalid_argument; nothing may crash, read out of
// bounds or break the invariants checked below.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "orin/common/Utf.h"
#include "orin/text/LabelMetrics.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/Ruler.h"
#include "orin/text/StringWithRuby.h"

namespace {

using namespace Orin;
using namespace Orin::HyphenationJpns;

// Widths that vary by character, with some glyphs missing (width 0).
class VaryingFont : public IFontAdvance {
 public:
  void RequestCharacters(std::u16string_view, int, FontStyle) override {}
  int GetAdvance(char16_t c, int fontSize, FontStyle) override { return static_cast<int>(c % 7) * fontSize / 4; }
};

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

bool Invertible(const RichTextBuilder& b) {
  for (const Ruby& r : b.rubies()) {
    if (r.bodyStringRange.length <= 0) return false;
  }
  for (const RichTextBuilder::Tag& t : b.tags()) {
    if (t.right && t.rightIndex <= t.leftIndex) return false;
  }
  return true;
}

void Exercise(const RichTextBuilder& b, std::uint8_t knobs, std::uint8_t width) {
  const int length = static_cast<int>(b.body().size());
  (void)b.ToStringWithRuby();

  // Cuts: every prefix of a short text, a spread of them otherwise.
  const int step = length <= 128 ? 1 : length / 64;
  for (int k = 0; k <= length; k += step) {
    const RichTextBuilder prefix = b.Substring(0, k);
    Check(prefix.body() == b.body().substr(0, static_cast<size_t>(k)));
    (void)prefix.ToStringWithRuby();
    const RichTextBuilder suffix = b.Substring(k, length - k);
    (void)suffix.ToStringWithRuby();
  }
  Check(b.Substring(0, length) == b || !Invertible(b));

  // Inserting a line feed anywhere is undone by removing it again.
  const RichTextBuilder lineFeed(u"\n");
  const bool invertible = Invertible(b);
  for (int p = 0; p <= length; p += step) {
    const RichTextBuilder r = b.Insert(p, lineFeed);
    (void)r.ToStringWithRuby();
    if (invertible) {
      Check(r.Remove(p, 1) == b);
    }
  }
  const int at = length == 0 ? 0 : knobs % (length + 1);
  (void)b.Insert(at, b).ToStringWithRuby();
  (void)RichTextBuilder::Combine(b, b).ToStringWithRuby();
  (void)b.Remove(at, (length - at) / 2).ToStringWithRuby();
  if (!b.rubies().Empty()) {
    (void)b.RemoveRubyAt(knobs % b.rubies().Length()).ToStringWithRuby();
  }

  VaryingFont font;
  Ruler ruler;
  const LabelMetrics label{static_cast<float>(width), &font, 8 + knobs % 32, FontStyle::Normal, false};
  const RichTextBuilder wrapped = b.WrapWithHyphenation(label, ruler, (knobs & 1) != 0);
  Check(wrapped.body().size() >= b.body().size());
  (void)wrapped.ToStringWithRuby();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const std::uint8_t knobs = data[0];
  const std::uint8_t width = data[1];
  data += 2;
  size -= 2;
  // Either UTF-8, or raw UTF-16 code units so that lone surrogates come in too.
  std::u16string text;
  if (knobs & 0x80) {
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
  } else {
    text = ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  }

  try {
    (void)StringWithRuby::Parse(text);
  } catch (const std::invalid_argument&) {
  }

  RichTextBuilder b;
  try {
    b = RichTextBuilder::Parse(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  Exercise(b, knobs, width);

  VaryingFont font;
  Ruler ruler;
  (void)ruler.GetFormattedText(static_cast<float>(width), font, 12, FontStyle::Bold, text, (knobs & 2) != 0);
  (void)ruler.GetTextWidth(text, font, 12, FontStyle::Italic, (knobs & 4) != 0, true);
  return 0;
}
