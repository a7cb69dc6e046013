/*
 * Chooses a display size from the offered list and switches between full screen and a window.
 * Pointer events and the click share two fields: a press may switch at once and note that it did,
 * the release notes its frame, and the click reads both to decide whether a switch is still due.
 * This relies on the release being handled before the click it causes, within the same frame.
 */
#include "orin/ui/FullScreenButton.h"

#include <algorithm>
#include <optional>

#include "engine/base/Time.h"
#include "engine/ui/EventData.h"

namespace Orin {

namespace {

bool Larger(Engine::Resolution a, Engine::Resolution b) {
  return a.width != b.width ? a.width > b.width : a.height > b.height;
}

}  // namespace

std::vector<Engine::Resolution> FullScreenButton::GetResolutions() {
  std::vector<Engine::Resolution> distinct;
  for (Engine::Resolution r : Engine::Display::resolutions())
    if (std::find(distinct.begin(), distinct.end(), r) == distinct.end()) distinct.push_back(r);
  return distinct;
}

Engine::Resolution FullScreenButton::Largest(const std::vector<Engine::Resolution>& sizes,
                                             Engine::Resolution otherwise) {
  std::optional<Engine::Resolution> best;
  for (Engine::Resolution r : sizes)
    if (!best || Larger(r, *best)) best = r;
  return best.value_or(otherwise);
}

Engine::Resolution FullScreenButton::Windowed(const std::vector<Engine::Resolution>& sizes,
                                              Engine::Resolution otherwise) {
  int maxWidth = 0, maxHeight = 0;
  for (Engine::Resolution r : sizes) {
    maxWidth = std::max(maxWidth, r.width);
    maxHeight = std::max(maxHeight, r.height);
  }
  // Multiplies before dividing, since 2 / 3 alone is 0 in integers. The division rounds down:
  // maxima of 1920 and 1080 give limits of 1280 and 720, while a width of 1366 gives 910. The two
  // maxima may come from different sizes.
  const int w = maxWidth * 2 / 3, h = maxHeight * 2 / 3;
  std::vector<Engine::Resolution> fitting;
  for (Engine::Resolution r : sizes)
    if (r.width <= w && r.height <= h) fitting.push_back(r);
  return Largest(fitting, otherwise);
}

Engine::Resolution FullScreenButton::SuggestFullScreenSize() {
  return Largest(GetResolutions(), Engine::Display::currentSize());
}

Engine::Resolution FullScreenButton::SuggestWindowedSize() {
  return Windowed(GetResolutions(), Engine::Display::currentSize());
}

void FullScreenButton::Switch() {
  if (switchOnPress) {
    Engine::Display::ToggleFullScreen();
  } else if (Engine::Display::fullScreen()) {
    const Engine::Resolution size = SuggestWindowedSize();
    Engine::Display::SetResolution(size.width, size.height, false);
  } else {
    const Engine::Resolution size = SuggestFullScreenSize();
    Engine::Display::SetResolution(size.width, size.height, true);
  }
}

void FullScreenButton::OnPointerDown(Engine::PointerEventData& e) {
  // Without switchOnPress the flag is never set, so the click does the switching.
  if (!switchOnPress || e.button != Engine::PointerButton::Left) return;
  Switch();
  switchedOnPress_ = true;
}

void FullScreenButton::OnPointerUp(Engine::PointerEventData&) {
  releasedFrame_ = static_cast<std::int64_t>(Engine::Time::frameCount());
}

void FullScreenButton::OnClicked() {
  // The click that ends a press which switched already is that same tap: once is enough. A
  // press dragged off clicks nothing, and a later key press still switches.
  const bool sameTap = switchedOnPress_ && releasedFrame_ == static_cast<std::int64_t>(Engine::Time::frameCount());
  // A press dragged off leaves the flag set, so the frame decides: released in frame 100, a key
  // click in frame 250 still switches, and the flag is cleared here either way.
  switchedOnPress_ = false;
  if (!sameTap) Switch();
}

}  // namespace Orin
