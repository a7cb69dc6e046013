/*
 * Puts one story line at a time on the talk window and keeps the full-screen button in step with
 * its typing. Talk starts a line and returns its typing task, a click finishes the line early, and
 * Update hides the button once the window reports it finished.
 */
#include "orin/novels/AdventureTalkSystem.h"

#include "engine/core/GameObject.h"
#include "orin/novels/TalkWindow.h"

namespace Orin {

Engine::Task<> AdventureTalkSystem::Talk(int, std::shared_ptr<const ITalker> talker, LocalizationKey text,
                                         Engine::Color textColor, float vibrateInterval, float secondsPerCharacter) {
  gameObject().SetActive(true);
  Clear();
  TalkWindow* window = talkWindow.Get();
  // Without a window the caller gets a task that has already ended, so awaiting the line does not
  // hang the story.
  if (!window) return Engine::CompletedTask();
  window->gameObject().SetActive(true);
  window->Set(talker.get());
  window->SetTextColor(textColor);
  // An interval of 0 or less turns the shaking off.
  window->SetVibrate(vibrateInterval > 0, vibrateInterval);
  if (Engine::GameObject* b = button.Get()) b->SetActive(true);
  // Typing starts before Finished is asked, so that the answer concerns this line and not the
  // previous one.
  Engine::Task<> typing = window->Talk(text, secondsPerCharacter);
  // A line that is whole at once (seeking, a single character) needs no click to finish it.
  if (window->Finished())
    if (Engine::GameObject* b = button.Get()) b->SetActive(false);
  return typing;
}

void AdventureTalkSystem::Clear() {
  if (TalkWindow* window = talkWindow.Get()) window->gameObject().SetActive(false);
}

void AdventureTalkSystem::OnClickedScreen() {
  TalkWindow* window = talkWindow.Get();
  if (window && !window->Finished()) window->Finish();
}

bool AdventureTalkSystem::Typing() const {
  const TalkWindow* window = talkWindow.Get();
  return window && !window->progressingTexts.empty() && !window->Finished();
}

void AdventureTalkSystem::Update() {
  const TalkWindow* window = talkWindow.Get();
  if (!window || window->progressingTexts.empty()) return;  // no line yet
  if (window->Finished())
    if (Engine::GameObject* b = button.Get()) b->SetActive(false);
}

}  // namespace Orin
