#pragma once
// Line breaking for a real label: advances from the same font library, at the same size,
// style and language, that the label lays its text out with, so a line the ruler says fits is
// a line the label draws without wrapping it again.
#include "orin/text/IFontAdvance.h"
#include "orin/text/LabelMetrics.h"

namespace Engine {
class Label;
}

namespace Orin::HyphenationJpns {

class LabelFontAdvance : public IFontAdvance {
 public:
  explicit LabelFontAdvance(Engine::Label& label);

  // Renders the glyphs into the label's atlas at the label's own pixel size.
  void RequestCharacters(std::u16string_view characters, int fontSize, FontStyle style) override;
  int GetAdvance(char16_t c, int fontSize, FontStyle style) override;
  // One id per language: every label of a language measures alike, so a ruler's width cache
  // survives a new adapter for the next message but not a change of language.
  std::uint64_t FontId() const override;

  // The label's rectangle width (in layout pixels), this font, and the label's settings.
  LabelMetrics Metrics();

 private:
  Engine::Label& label_;
};

}  // namespace Orin::HyphenationJpns
