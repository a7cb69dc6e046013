#pragma once
// What line breaking needs from a font: glyph advances at a size and style, and a way to get
// the glyphs ready before they are measured. The label's own font engine answers it, so the
// breaks are computed with the same advances the label lays the text out with.
#include <atomic>
#include <cstdint>
#include <string_view>

namespace Orin::HyphenationJpns {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class IFontAdvance {
 public:
  IFontAdvance() : fontId_(NextFontId()) {}
  IFontAdvance(const IFontAdvance&) = default;
  IFontAdvance& operator=(const IFontAdvance&) = default;
  virtual ~IFontAdvance() = default;

  // Prepares the glyphs of these characters at that size and style.
  virtual void RequestCharacters(std::u16string_view characters, int fontSize, FontStyle style) = 0;
  // The horizontal advance in pixels of c's glyph; 0 when the font has no glyph for it.
  virtual int GetAdvance(char16_t c, int fontSize, FontStyle style) = 0;

  // Tells fonts apart for width caches: equal ids promise equal advances. Unlike an address,
  // an id is never reused by a later font, so a cache can never mistake a new font for one
  // that was destroyed. Each object has its own unless a subclass shares one between objects
  // that measure alike.
  virtual std::uint64_t FontId() const { return fontId_; }

 protected:
  static std::uint64_t NextFontId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

 private:

  std::uint64_t fontId_;
};

}  // namespace Orin::HyphenationJpns
