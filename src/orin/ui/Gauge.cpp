/*
 * SetValue records the new value and starts Animate, which calls Show once a frame with a number
 * between the old and the new value. Show writes that number to the caption and the fill, skipping
 * whichever of the two is absent.
 */
#include "orin/ui/Gauge.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Awaitables.h"
#include "engine/base/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Orin {

namespace {

void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement is never itself searched.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

}  // namespace

std::string Gauge::Caption(std::int64_t shown, std::int32_t max) const {
  std::string caption = text;
  ReplaceAll(caption, "{value}", std::to_string(shown));
  ReplaceAll(caption, "{max}", std::to_string(max));
  return caption;
}

Engine::Task<> Gauge::SetValue(std::int32_t to, std::int32_t max) { return SetValue(currentValue, to, max); }

Engine::Task<> Gauge::SetValue(std::int32_t from, std::int32_t to, std::int32_t max) {
  // Set before the animation runs, so a following two-argument call starts from this value even if
  // the bar has not reached it yet.
  currentValue = to;
  return StartTask(Animate(from, to, max));
}

void Gauge::Show(float v, std::int32_t max) {
  // Rounds down: halfway from 7 to 10 the bar stands at 8.5 and the caption says 8.
  if (Engine::Label* caption = label.Get()) caption->SetText(Caption(static_cast<std::int64_t>(std::floor(v)), max));
  // A gauge of no maximum shows empty rather than a ratio of nothing.
  if (Engine::Image* fill = value.Get()) fill->SetFillAmount(max != 0 ? v / static_cast<float>(max) : 0.0f);
}

Engine::Task<> Gauge::Animate(std::int32_t from, std::int32_t to, std::int32_t max) {
  const double start = Engine::Time::realtimeSinceStartup();
  while (true) {
    // The clamp makes the last step exactly 1, so the bar lands on the new value even after a long
    // frame.
    const double t = std::clamp((Engine::Time::realtimeSinceStartup() - start) / AnimationSeconds, 0.0, 1.0);
    Show(static_cast<float>(from + (to - from) * t), max);
    if (t >= 1) co_return;
    co_await Engine::NextFrame(Engine::Phase::Update);
  }
}

}  // namespace Orin
