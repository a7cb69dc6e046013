/*
 * Fits text by trial: each round sets a font size, breaks the lines anew for it and measures the
 * resulting height.
 */
#include "orin/ui/TextFit.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/common/Utf.h"
#include "orin/text/Ruler.h"

namespace Orin::TextFit {

int SetText(Engine::Label& label, HyphenationJpns::Ruler& ruler, const std::string& text, int size, int minimumSize) {
  const std::u16string source = ToUtf16(text);
  const float height = label.rectTransform().size().y;
  constexpr int Step = 2;
  // From 35 with a floor of 28 it tries 35, 33, 31, 29, 28.
  for (int s = size;; s = std::max(minimumSize, s - Step)) {
    label.SetFontSize(s);
    label.SetText(ToUtf8(ruler.GetFormattedText(label, source)));
    if (s <= minimumSize || label.preferredHeight() <= height) return s;
  }
}

}  // namespace Orin::TextFit
