#include "orin/screens/Description.h"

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
  Engine::Label* label = text.Get();
  if (!label) return;
  defaultFontSize = static_cast<int>(std::lround(label->fontSize()));
  // The text is Japanese in every language: set in another language's face its kana and
  // brackets come out at other widths, and the label would break the laid-out lines again.
  label->SetLanguage(Engine::FontLanguage::Japanese);
  if (RubyText* readings = ruby.Get())
    if (Engine::Label* readingLabel = readings->gameObject().GetComponent<Engine::Label>())
      readingLabel->SetLanguage(Engine::FontLanguage::Japanese);
}

void Description::Update() {
  Engine::Label* label = text.Get();
  if (!label) return;
  const bool english = Localization::Exists() && Localization::CurrentLanguage() == LanguageCode::English;
  const int size = english ? fontSizeInEnglish : defaultFontSize;
  label->SetFontSize(static_cast<float>(size));

  // A language switch changes the size, and lines broken for the old size would no longer
  // fit: lay the text out again whenever either changes.
  if (message == introduction && laidOutFontSize == size) return;
  message = introduction;
  laidOutFontSize = size;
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
