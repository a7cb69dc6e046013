#pragma once
// One place on the table where a card shows: a slot, a stock pile or a centre pile.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "orin/battle/Card.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Orin {

class CardRenderer : public Engine::Component {
 public:
  // Set in the scene: the 52 faces by card id, and the back.
  std::vector<std::shared_ptr<Engine::Sprite>> fronts;
  std::shared_ptr<Engine::Sprite> back;

  // Records the card and shows its back or its face.
  void Set(Orin::Card card, bool back);
  // The card last set, face up or down.
  std::optional<Orin::Card> Card() const { return card_; }
  // The image on this object, looked up when first needed.
  Engine::Image* image();

 private:
  Engine::Ref<Engine::Image> image_;
  std::optional<Orin::Card> card_;
};

}  // namespace Orin
