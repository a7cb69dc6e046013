#pragma once
#include "orin/text/IFontAdvance.h"

namespace Orin::HyphenationJpns {

// What line breaking reads from a label: its rectangle width and how it draws its text.
struct LabelMetrics {
  float rectWidth = 0;
  // Not owned; must outlive the call that reads it.
  IFontAdvance* font = nullptr;
  int fontSize = 0;
  FontStyle fontStyle = FontStyle::Normal;
  bool supportRichText = false;
};

}  // namespace Orin::HyphenationJpns
