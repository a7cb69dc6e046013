#include "orin/battle/CardDrag.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "orin/battle/CardReturn.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/sound/InterfaceSounds.h"

namespace Orin::SpeedBattles::CardDrag {

void Begin(SpeedBattle* battle, Engine::Image* source, bool hasCard, Carried carried, Engine::PointerEventData& e) {
  Engine::Image* dragging = battle ? battle->DraggingCard() : nullptr;
  if (!hasCard || !source || !dragging) {
    e.CancelDrag();
    return;
  }
  // A card still on its way back gives way to the new one.
  if (auto* back = dragging->GetComponent<CardReturn>()) back->Stop();
  dragging->SetSprite(source->sprite());
  dragging->gameObject().SetActive(true);
  battle->BeginCarry(carried);
  InterfaceSounds::Play(InterfaceSounds::CardPick);
  Move(battle, e);
}

void Move(SpeedBattle* battle, Engine::PointerEventData& e) {
  Engine::Image* dragging = battle ? battle->DraggingCard() : nullptr;
  if (!dragging) return;
  // Pointer events carry canvas units; the battle converts from screen points as the
  // drawing camera sees them.
  Engine::Vector2 screen = Engine::Screen::CanvasToScreen(e.position);
  dragging->transform().SetPosition(battle->ScreenToWorldPoint(screen));
}

void End(SpeedBattle* battle, Engine::Transform& source) {
  if (!battle) return;
  const SpeedBattle::DropOutcome outcome = battle->TakeDropOutcome();
  battle->EndCarry();
  Engine::Image* dragging = battle->DraggingCard();
  if (!dragging) return;
  auto* back = dragging->GetComponent<CardReturn>();
  // Played: the card is on its pile now. Otherwise it goes home, shaking if it was refused.
  if (outcome == SpeedBattle::DropOutcome::Taken || !back || !dragging->gameObject().activeSelf()) {
    if (back) back->Stop();
    dragging->gameObject().SetActive(false);
    return;
  }
  back->Begin(dragging->transform().position(), source.position(), outcome == SpeedBattle::DropOutcome::Refused);
}

}  // namespace Orin::SpeedBattles::CardDrag
