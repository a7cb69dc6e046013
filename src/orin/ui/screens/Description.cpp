/*
 * Keeps a label in step with an introduction text: the font size follows the current language
 * every frame, while parsing, line breaking and readings are redone only when the text differs
 * from the last one taken up.
 */
#include "orin/ui/screens/Description.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Label.h"
#include "orin/common/Utf.h"
#include "orin/localization/Localization.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/RubyText.h"

namespace Orin::Titles {

void Description::Start() {
  // This size serves every language but English. Rounding turns 23.6 into 24, where the cast alone
  // would give 23.
  if (Engine::Label* label = text.Get()) defaultFontSize = static_cast<int>(std::lround(label->fontSize()));
}

void Description::Update() {
  Engine::Label* label = text.Get();
  if (!label) return;
  const bool english = Localization::Exists() && Localization::CurrentLanguage() == LanguageCode::English;
  label->SetFontSize(static_cast<float>(english ? fontSizeInEnglish : defaultFontSize));

  if (message == introduction) return;
  // Recorded before parsing, so a text with broken markup is tried and logged once, not again
  // every frame.
  message = introduction;
  try {
    StringWithRuby laidOut =
        RichTextBuilder::Parse(ToUtf16(introduction)).WrapWithHyphenation(*label, ruler, false).ToStringWithRuby();
    label->SetText(ToUtf8(laidOut.body()));
    if (RubyText* readings = ruby.Get()) readings->Set(laidOut);
  } catch (const std::invalid_argument& e) {
    // Broken ruby markup: the words still show, without readings or careful breaks.
    Engine::Log::Warning(std::string("introduction text broken: ") + e.what());
    label->SetText(introduction);
    if (RubyText* readings = ruby.Get()) readings->Set(StringWithRuby());
  }
}

}  // namespace Orin::Titles
