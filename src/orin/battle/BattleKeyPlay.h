#pragma once
// The battle without a mouse. The arrows, the d-pad or the stick move a highlight over the
// player's slots, stock and the menu buttons; Submit picks up the highlighted card (or
// presses the button), a second frame then marks where it will go (a centre pile, or an
// empty slot for the stock), and Submit plays it. Cancel puts the card back; with nothing in
// hand it takes the highlight to the menu and, pressed there, back to the table. Tab steps to
// the next place in order, round to the first.
//
// A move is played as a drag: begin-drag on the source, drop on the target, end-drag on the
// source, through the same handlers (HandCard, StockPile, DiscardPile), so the battle's rules
// decide and an illegal move is refused exactly as a dropped card is.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "orin/input/AxisRepeat.h"
#include "orin/input/KeyBind.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Orin {

class SelectionHighlight;
class SpeedBattle;

namespace SpeedBattles {

class BattleKeyPlay : public KeyBind {
 public:
  // Set in the scene.
  Engine::Ref<SpeedBattle> battle;
  std::vector<Engine::Ref<Engine::Button>> menuButtons;
  Engine::Ref<SelectionHighlight> sourceFrame;
  Engine::Ref<SelectionHighlight> targetFrame;

  // Adds the key play with its two frames as the last child of the battle's root, so its
  // frames draw over the table and it hears keys before anything else on the table.
  static BattleKeyPlay& Attach(Engine::GameObject& root, SpeedBattle& battle);

  // What the highlight is on: a card place or a menu button, or none yet.
  Engine::GameObject* source() const { return source_.Get(); }
  Engine::GameObject* target() const { return target_.Get(); }
  bool carrying() const { return carrying_; }

  bool OnKeyDown(const std::string& key) override;
  bool OnAxis(const AxisPositions& axisPositions) override;

 protected:
  void LateUpdate() override;

 private:
  std::vector<Engine::GameObject*> Sources() const;
  std::vector<Engine::GameObject*> Targets() const;
  Engine::GameObject* DefaultTarget() const;
  bool Move(Engine::Vector2 direction);
  void Cycle();
  void ToggleMenu();
  void PickUp();
  void Play();
  void PutBack();
  void Show();

  Engine::Ref<Engine::GameObject> source_, target_;
  Engine::Ref<Engine::GameObject> tablePlace_;  // where Cancel in the menu goes back to
  bool carrying_ = false;
  AxisRepeat horizontal_, vertical_;
};

}  // namespace SpeedBattles
}  // namespace Orin
