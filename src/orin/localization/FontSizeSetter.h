#pragma once
// Gives a label a smaller (or larger) font size in English, where the same label holds a
// longer text than in the CJK languages. Applied once, at the first frame; a later language
// change keeps the size the label started with.
#include "engine/core/Component.h"

namespace Orin::Localizations {

class FontSizeSetter : public Engine::Component {
 public:
  // Set per object in the screen definitions.
  int defaultSize = 14;
  int englishSize = 14;

 protected:
  void Start() override;
};

}  // namespace Orin::Localizations
