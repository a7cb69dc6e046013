#include "orin/ui/UIUtil.h"

#include "orin/sound/InterfaceSounds.h"
#include "orin/tweens/Tween.h"
#include "orin/ui/Style.h"

namespace Orin {

Engine::Task<> UIUtil::OpenWindow(Engine::Ref<Engine::GameObject> window) {
  const float s = Style::WindowOpenScale;
  InterfaceSounds::Play(InterfaceSounds::WindowOpen);
  return Animate(std::move(window), {s, s, s}, {1, 1, 1});
}

Engine::Task<> UIUtil::CloseWindow(Engine::Ref<Engine::GameObject> window) {
  InterfaceSounds::Play(InterfaceSounds::WindowClose);
  return Animate(std::move(window), {1, 1, 1}, {0, 0, 0});
}

Engine::Task<> UIUtil::Animate(Engine::Ref<Engine::GameObject> window, Engine::Vector3 from, Engine::Vector3 to) {
  TopModal::Handler hold = TopModal::Hold();
  // How the tween ended does not matter: a window gone meanwhile has nothing left to show.
  co_await Tween::Scale(window.Get(), Style::WindowAnimationSeconds, true)->From(from)->To(to)->FinishTask();
}

}  // namespace Orin
