#include "orin/ui/FadeBase.h"

#include <stdexcept>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "orin/tweens/EasingFunction.h"

namespace Orin {

namespace {
std::uint64_t FrameNow() {
  Engine::App* app = Engine::App::TryCurrent();
  return app ? app->clock().frameCount() : 0;
}
}  // namespace

FadeBase::FadeBase() : alpha(0, EasingFunction::Linear) {}

FadeBase::~FadeBase() = default;

void FadeBase::Awake() { AfterAwake(); }

Engine::Image* FadeBase::Image() {
  if (!image) image = GetComponent<Engine::Image>();
  if (!image) throw std::logic_error("a fade overlay needs an image on its object");
  return image.Get();
}

Engine::Task<> FadeBase::FadeOut(float duration) { return BeginFade(1, duration); }
Engine::Task<> FadeBase::FadeIn(float duration) { return BeginFade(0, duration); }

Engine::Task<> FadeBase::BeginFade(float target, float duration) {
  if (completion) {
    auto superseded = std::move(*completion);
    completion.reset();
    superseded.TrySetResult();
  }
  gameObject().SetActive(true);
  alpha.EaseTo(target, duration);
  startFrame = FrameNow();
  completion.emplace();
  return completion->Task();
}

void FadeBase::Update() {
  Engine::Image* overlay = Image();
  Engine::Color color = overlay->color();
  color.a = alpha.Value();
  overlay->SetColor(color);
  if (!alpha.Completed()) return;
  // The frame that started the fade has already run past the point where its caller could
  // tell "done at once" from "done next frame"; finish on a later one.
  if (completion && FrameNow() == startFrame) return;
  std::optional<Engine::CompletionSource<>> taken = std::move(completion);
  completion.reset();
  gameObject().SetActive(color.a > 0);
  if (taken) taken->TrySetResult();
}

void FadeBase::OnDestroy() {
  // Nothing will step the ramp again: its awaiter must not wait forever.
  if (completion) {
    auto pending = std::move(*completion);
    completion.reset();
    pending.TrySetCanceled();
  }
}

}  // namespace Orin
