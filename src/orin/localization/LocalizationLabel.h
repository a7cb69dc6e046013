#pragma once
// A label placed in a screen that shows the text of a table key. It reads its text each time
// it is enabled, and on Localization::ForceRefresh while it is active, so a language change
// reaches labels that were hidden at the time as soon as they are shown again.
#include <string>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace Orin::Localizations {

class LocalizationLabel : public Engine::Component {
 public:
  // The label written to; when none is set, the Label on the same object.
  Engine::Ref<Engine::Label> text;
  // The table key shown. Set in the screen definition.
  std::string key;

  // Writes the key's text in the current language; a text the table lacks shows nothing.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Label* Target();
};

}  // namespace Orin::Localizations
