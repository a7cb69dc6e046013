#pragma once
// The rules card for players new to Speed: the table's parts labelled on a small picture of
// the real table, the rule in three steps, the controls, and what the glow and the numbers
// mean. Shown once before a new player's first battle (remembered in the progress store),
// and any time from the battle's menu and the title. A click or a tap anywhere, Enter or
// Escape closes it.
//
//   co_await HowToPlay::Show();             // from a button
//   co_await HowToPlay::ShowFirstTime();    // before a battle: only if never seen
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "orin/text/Ruler.h"

namespace Engine {
class GameObject;
class Label;
}

namespace Orin::SpeedBattles {

class HowToPlay : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  static constexpr const char* WindowName = "HowToPlay";

  // Set in the window asset: the panel that opens and closes, and the texts of its right-hand
  // column from the top down.
  Engine::Ref<Engine::GameObject> window;
  std::vector<Engine::Ref<Engine::Label>> column;

  // Opens the card and ends once it has been closed. A card that cannot be made ends at once.
  static Engine::Task<> Show();
  // The same, but only for a player who has never seen it; it is marked seen as it opens.
  static Engine::Task<> ShowFirstTime();

  void OnClicked();
  // A click or a tap on the card itself closes it as well.
  void OnPointerClick(Engine::PointerEventData&) override { OnClicked(); }

  // The window asset "HowToPlay".
  static void Build(Engine::GameObject& root);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static Engine::Task<> Close(Engine::Ref<HowToPlay> self);
  std::optional<Engine::CompletionSource<>> closed_;
  bool closing_ = false;
  std::vector<std::string> fitted_;
  HyphenationJpns::Ruler ruler_;
};

}  // namespace Orin::SpeedBattles
