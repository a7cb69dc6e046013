#include "orin/localization/FontSizeSetter.h"

#include "engine/ui/Label.h"
#include "orin/localization/Localization.h"

namespace Orin::Localizations {

void FontSizeSetter::Start() {
  auto* label = GetComponent<Engine::Label>();
  if (!label) return;
  // Asking for the languages loads the table first, so the default language is already the
  // current one when the size is chosen.
  Localization::Languages();
  label->SetFontSize(Localization::CurrentLanguage() == LanguageCode::English ? englishSize : defaultSize);
}

}  // namespace Orin::Localizations
