/*
 * Lets line breaking measure text with a label's own font settings. Metrics packs the label's
 * width, size and style together with a pointer back to this object, through which advances are
 * then asked for. The two functions at the end that take a label build such an object for one call
 * and pass its metrics to the overloads that know nothing of labels.
 */
#include "orin/text/LabelFontAdvance.h"

#include <array>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/common/Utf.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/Ruler.h"

namespace Orin::HyphenationJpns {

namespace {

// Mapped case by case, not cast, so the two enums need not share their numbering; an unlisted
// value becomes Normal.
Engine::FontStyle ToEngine(FontStyle style) {
  switch (style) {
    case FontStyle::Bold:
      return Engine::FontStyle::Bold;
    case FontStyle::Italic:
      return Engine::FontStyle::Italic;
    case FontStyle::BoldAndItalic:
      return Engine::FontStyle::BoldAndItalic;
    case FontStyle::Normal:
      break;
  }
  return Engine::FontStyle::Normal;
}

FontStyle FromEngine(Engine::FontStyle style) {
  switch (style) {
    case Engine::FontStyle::Bold:
      return FontStyle::Bold;
    case Engine::FontStyle::Italic:
      return FontStyle::Italic;
    case Engine::FontStyle::BoldAndItalic:
      return FontStyle::BoldAndItalic;
    case Engine::FontStyle::Normal:
      break;
  }
  return FontStyle::Normal;
}

}  // namespace

LabelFontAdvance::LabelFontAdvance(Engine::Label& label) : label_(label) {}

// The size and style go unused: the label receives only the text, converted to UTF-8.
void LabelFontAdvance::RequestCharacters(std::u16string_view characters, int, FontStyle) {
  label_.RequestCharacters(ToUtf8(characters));
}

int LabelFontAdvance::GetAdvance(char16_t c, int fontSize, FontStyle style) {
  // Scales the size to pixels: 20 at 1.5 pixels per unit is measured at 30. Each advance is then
  // rounded by itself, so 7.6 counts as 8.
  const float size = static_cast<float>(fontSize) * label_.pixelsPerUnit();
  return static_cast<int>(std::lround(Engine::FontLibrary::Instance().Advance(c, size, ToEngine(style), label_.language())));
}

std::uint64_t LabelFontAdvance::FontId() const {
  // The ids are drawn from the common counter once, on first use. Objects made for labels of the
  // same language therefore share an id, and a width cache stays useful although each object may
  // live for just one call.
  struct Ids {
    std::array<std::uint64_t, 4> ids;
    Ids() {
      for (std::uint64_t& id : ids) id = NextFontId();
    }
  };
  static const Ids languages;
  const auto language = static_cast<std::size_t>(label_.language());
  // A language outside the table falls back to the object's own id.
  return language < languages.ids.size() ? languages.ids[language] : IFontAdvance::FontId();
}

LabelMetrics LabelFontAdvance::Metrics() {
  LabelMetrics m;
  m.rectWidth = label_.rectTransform().rect().width * label_.pixelsPerUnit();
  // The metrics carry this object's address, so they must not outlive it.
  m.font = this;
  // Stays unscaled, unlike the width above, because GetAdvance applies pixelsPerUnit itself;
  // scaling here too would count it twice.
  m.fontSize = static_cast<int>(std::lround(label_.fontSize()));
  m.fontStyle = FromEngine(label_.fontStyle());
  m.supportRichText = label_.richText();
  return m;
}

// The forms that take the label itself live here, beside the only code that knows the engine's
// labels, so the text model stays free of the engine.

std::u16string Ruler::GetFormattedText(Engine::Label& label, std::u16string_view message) {
  LabelFontAdvance font(label);
  return GetFormattedText(font.Metrics(), message);
}

}  // namespace Orin::HyphenationJpns

namespace Orin {

RichTextBuilder RichTextBuilder::WrapWithHyphenation(Engine::Label& label, HyphenationJpns::Ruler& ruler,
                                                     bool allowSplitRuby) const {
  // Has to stay alive until the wrapping is done, as the metrics point to it.
  HyphenationJpns::LabelFontAdvance font(label);
  return WrapWithHyphenation(font.Metrics(), ruler, allowSplitRuby);
}

}  // namespace Orin
