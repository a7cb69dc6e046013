/*
 * Each Flash wraps its raw pointer in a Ref and hands it to a coroutine that switches the target
 * off and on. The target can be destroyed during a wait, so the Ref is tested again before the
 * target is next touched.
 */
#include "orin/tweens/EffectUtil.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace Orin {

namespace {

constexpr int kBlinks = 3;
constexpr int kHalfBlinkMs = 50;

// The colour of either kind of target, read and written the same way.
Engine::Color ColorOf(const Engine::Graphic& g) { return g.color(); }
void SetColorOf(Engine::Graphic& g, Engine::Color c) { g.SetColor(c); }
Engine::Color ColorOf(const Engine::SpriteRenderer& s) { return s.color; }
void SetColorOf(Engine::SpriteRenderer& s, Engine::Color c) {
  s.color = c;
  Engine::Redraw::Request();  // a public field: the engine cannot see it change
}

// Serves both colour targets through the overloads above. The Ref is taken by value, so the
// coroutine keeps its own copy across the waits.
template <class T>
Engine::Task<> FlashColor(Engine::Ref<T> target) {
  if (!target) co_return;
  // Read once, before the first blink; a colour set by other code meanwhile is overwritten when
  // the blink turns back on.
  const Engine::Color original = ColorOf(*target);
  for (int i = 0; i < kBlinks; ++i) {
    SetColorOf(*target, Engine::Color::clear());
    co_await Engine::Delay(kHalfBlinkMs);
    if (!target) co_return;
    SetColorOf(*target, original);
    co_await Engine::Delay(kHalfBlinkMs);
    if (!target) co_return;
  }
}

Engine::Task<> FlashActive(Engine::Ref<Engine::GameObject> target) {
  for (int i = 0; i < kBlinks; ++i) {
    // Covers a null target at the start as well as one destroyed during the wait that ended the
    // previous round.
    if (!target) co_return;
    target->SetActive(false);
    co_await Engine::Delay(kHalfBlinkMs);
    if (!target) co_return;
    target->SetActive(true);
    co_await Engine::Delay(kHalfBlinkMs);
  }
}

}  // namespace

// The Ref type is spelled out because T cannot be deduced from a raw pointer.
Engine::Task<> EffectUtil::Flash(Engine::Graphic* image) { return FlashColor(Engine::Ref<Engine::Graphic>(image)); }

Engine::Task<> EffectUtil::Flash(Engine::SpriteRenderer* sprite) {
  return FlashColor(Engine::Ref<Engine::SpriteRenderer>(sprite));
}

Engine::Task<> EffectUtil::Flash(Engine::GameObject* object) {
  return FlashActive(Engine::Ref<Engine::GameObject>(object));
}

}  // namespace Orin
