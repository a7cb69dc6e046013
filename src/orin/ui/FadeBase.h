#pragma once
// A full-cover overlay whose opacity ramps linearly on the game clock, with one awaitable
// task per fade. It sits on an object with an image; the object is active while the overlay
// shows anything (or a fade runs), and switches itself off once faded in to nothing.
//
// A new fade supersedes the pending one, whose awaiter continues at once. A fade's task
// completes from the overlay's own frame step, never inside the call that started it: even a
// fade of 0 seconds completes on a later frame.
#include <cstdint>
#include <optional>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "orin/tweens/EasingValue.h"

namespace Engine {
class Image;
}

namespace Orin {

class FadeBase : public Engine::Component {
 public:
  static constexpr float FadeInDuration = 0.5f;
  static constexpr float FadeOutDuration = 1.0f;

  ~FadeBase() override;

  // Completes when the overlay is fully opaque.
  Engine::Task<> FadeOut(float duration);
  // Completes when the overlay is fully transparent.
  Engine::Task<> FadeIn(float duration);

  float Alpha() const { return alpha.Value(); }
  bool IsFading() const { return completion.has_value(); }

 protected:
  FadeBase();
  virtual void AfterAwake() = 0;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Task<> BeginFade(float target, float duration);
  Engine::Image* Image();

  Engine::Ref<Engine::Image> image;  // looked up on first use
  std::optional<Engine::CompletionSource<>> completion;
  EasingValue alpha;
  std::uint64_t startFrame = 0;
};

}  // namespace Orin
