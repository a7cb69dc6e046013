#pragma once
// The story window's talk system: shows the talk window with each line, hands it the
// speaker, the colour and the shaking, and owns the full-screen button that finishes typing.
// The button is shown only while a line types, so once a line is whole the next click reaches
// the story window beneath.
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/base/Object.h"
#include "orin/novels/ITalkSystem.h"

namespace Engine {
class GameObject;
}

namespace Orin {

class TalkWindow;

class AdventureTalkSystem : public Engine::Component, public ITalkSystem {
 public:
  // Set in the window.
  Engine::Ref<TalkWindow> talkWindow;
  Engine::Ref<Engine::GameObject> button;

  // `index` is not used.
  Engine::Task<> Talk(int index, std::shared_ptr<const ITalker> talker, LocalizationKey text, Engine::Color textColor,
                      float vibrateInterval, float secondsPerCharacter) override;
  // Hides the talk window.
  void Clear();
  // Bound to the button: the rest of the line at once.
  void OnClickedScreen();
  // A line is typing and the button waits for its click.
  bool Typing() const;

 protected:
  void Update() override;
};

}  // namespace Orin
