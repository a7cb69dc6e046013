/*
 * Runs the blink effect on a sprite, an image and a whole object, and compares what is visible
 * frame by frame with one shared pattern. Flash returns a task that advances as the app steps, so
 * the tests sample the target after each step until the task completes. The pattern's length
 * checks the finishing time as well as the order of the states. The last case destroys the targets
 * midway and expects the tasks to end without a fault.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "orin/tweens/EffectUtil.h"
#include "support/TestApp.h"

namespace {

using Engine::Color;

// Ten milliseconds divide the 50 ms states evenly, so each state covers five samples.
constexpr double kFrame = 0.01;

// What the blink shows in each 10 ms frame: whether the target is "on".
template <class IsOn>
std::vector<bool> Record(Testing::TestApp& app, Engine::Task<>& task, IsOn isOn, int frames) {
  std::vector<bool> on;
  on.push_back(isOn());  // right after the call
  for (int i = 0; i < frames; ++i) {
    app->Step(kFrame);
    on.push_back(isOn());
    // Stopping here makes the number of samples tell when the task ended; frames is only the upper
    // limit for a blink that does not end.
    if (task.IsCompleted()) break;
  }
  return on;
}

std::vector<bool> Expected() {
  // Off at once; each state lasts 50 ms, ending on after 300 ms.
  std::vector<bool> on;
  // Three blinks of 5 + 5 samples make 30, for the times 0 to 290 ms.
  for (int blink = 0; blink < 3; ++blink) {
    for (int i = 0; i < 5; ++i) on.push_back(false);
    for (int i = 0; i < 5; ++i) on.push_back(true);
  }
  // Sample 31, taken at 300 ms in the step that completes the task.
  on.push_back(true);
  return on;
}

TEST(EffectUtil, FlashBlinksASpriteThreeTimesAndRestoresItsColour) {
  Testing::TestApp app;
  Engine::GameObject* object = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Star");
  auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
  // A tint other than plain white shows that the blink brings back the sprite's own colour.
  const Color tint(0.2f, 0.4f, 0.6f, 0.8f);
  sprite->color = tint;
  Engine::Task<> flash = Orin::EffectUtil::Flash(sprite);
  const auto on = Record(app, flash, [&] { return sprite->color == tint; }, 100);
  EXPECT_EQ(on, Expected());
  EXPECT_TRUE(flash.IsCompleted());
  EXPECT_EQ(sprite->color, tint);
}

TEST(EffectUtil, FlashBlinksAnImageThroughTransparentBlack) {
  Testing::TestApp app;
  Engine::GameObject* root = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Canvas");
  root->AddComponent<Engine::RectTransform>();
  root->AddComponent<Engine::Canvas>();
  Engine::GameObject* child = root->CreateChild("Panel");
  child->AddComponent<Engine::RectTransform>();
  auto* image = child->AddComponent<Engine::Image>();
  image->SetColor(Color(1, 0, 0, 1));
  Engine::Task<> flash = Orin::EffectUtil::Flash(image);
  EXPECT_EQ(image->color(), Color::clear());
  const auto on = Record(app, flash, [&] { return image->color() == Color(1, 0, 0, 1); }, 100);
  EXPECT_EQ(on, Expected());
}

TEST(EffectUtil, FlashBlinksAnObjectAndLeavesItActive) {
  Testing::TestApp app;
  Engine::GameObject* object = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Cursor");
  // Starting inactive shows that a flash ends with the object active and does not return to the
  // state it found.
  object->SetActive(false);
  Engine::Task<> flash = Orin::EffectUtil::Flash(object);
  const auto on = Record(app, flash, [&] { return object->activeSelf(); }, 100);
  EXPECT_EQ(on, Expected());
  EXPECT_TRUE(object->activeSelf());
}

TEST(EffectUtil, FlashEndsQuietlyWhenItsTargetIsDestroyed) {
  Testing::TestApp app;
  Engine::GameObject* object = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Gone");
  auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
  Engine::Task<> spriteFlash = Orin::EffectUtil::Flash(sprite);
  Engine::Task<> objectFlash = Orin::EffectUtil::Flash(object);
  Engine::Object::Destroy(object);
  // 100 ms goes past the next change at 50 ms, so both tasks have had to deal with the missing
  // target.
  app->RunFrames(10, kFrame);
  EXPECT_TRUE(spriteFlash.IsCompleted());
  EXPECT_TRUE(objectFlash.IsCompleted());
  EXPECT_FALSE(spriteFlash.IsFaulted() || objectFlash.IsFaulted());
  // A null target gives a task that is already complete. The cast picks the sprite version of
  // Flash.
  EXPECT_TRUE(Orin::EffectUtil::Flash(static_cast<Engine::SpriteRenderer*>(nullptr)).IsCompleted());
}

}  // namespace
