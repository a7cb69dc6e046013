#pragma once
// A list of choices that can be cancelled, loaded by name ("SelectDialog") for one question
// and destroyed once answered: the index of the choice, or none after a cancel.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "orin/ui/DialogBase.h"

namespace Engine {
class Button;
}

namespace Orin {

class SelectDialog : public DialogBase<std::optional<std::int32_t>> {
 public:
  static constexpr const char* AssetName = "SelectDialog";

  // A button placed in the window, inactive, whose parent is the list of choices.
  Engine::Ref<Engine::Button> buttonTemplate;
  // The choice the keys start on (the language in use, in the language list).
  std::int32_t focused = 0;

  static Engine::Task<Engine::Ref<SelectDialog>> Instantiate();
  static void BuildTemplate(Engine::GameObject& root);

  Engine::Task<std::optional<std::int32_t>> Show(const LocalizationKey& caption, const LocalizationKey& message,
                                                 const std::vector<LocalizationKey>& buttons);
  // A single choice, whose index means nothing.
  Engine::Task<> Show(const LocalizationKey& caption, const LocalizationKey& message, const LocalizationKey& button);

  void OnCanceled();

 private:
  void OnChose(std::int32_t index);
  // The template's layout: what a copy is built from.
  Ui::Node choice{"Choice"};
};

}  // namespace Orin
