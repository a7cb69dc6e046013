/*
 * Keeps a label's text in step with its key by registering for refreshes while enabled and writing
 * the text once on enabling.
 */
#include "orin/localization/LocalizationLabel.h"

#include "orin/localization/Localization.h"

namespace Orin::Localizations {

Engine::Label* LocalizationLabel::Target() {
  // The label found is stored in text, so later refreshes skip the search.
  if (!text) text = Engine::Ref<Engine::Label>(GetComponent<Engine::Label>());
  return text.Get();
}

void LocalizationLabel::Refresh() {
  Engine::Label* label = Target();
  if (!label) return;
  label->SetText(Localization::Get(key).value_or(std::string()));
}

void LocalizationLabel::OnEnable() {
  Localization::AddRefreshListener(this, [self = Engine::Ref<LocalizationLabel>(this)] {
    if (self) self->Refresh();
  });
  Refresh();
}

void LocalizationLabel::OnDisable() { Localization::RemoveRefreshListener(this); }

}  // namespace Orin::Localizations
