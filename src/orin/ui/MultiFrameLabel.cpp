/*
 * Picks the text from the game clock alone, with no counter of its own, so labels with equal
 * durations and text counts change together.
 */
#include "orin/ui/MultiFrameLabel.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace Orin {

void MultiFrameLabel::Set(std::vector<std::string> values) {
  texts = std::move(values);
  Show();
}

void MultiFrameLabel::Update() { Show(); }

void MultiFrameLabel::Show() {
  auto* label = gameObject().GetComponent<Engine::Label>();
  if (!label) return;
  if (texts.empty()) {
    if (label->text() != defaultText) label->SetText(defaultText);
    return;
  }
  // With three texts of 0.5 seconds, time 1.7 gives floor(3.4) = 3, and 3 % 3 shows the first text
  // again.
  const auto count = static_cast<long long>(texts.size());
  // A duration of nothing would divide by zero: hold the first text.
  long long index = duration > 0 ? static_cast<long long>(std::floor(Engine::Time::time() / duration)) % count : 0;
  // The remainder of a negative number is negative or zero in C++.
  if (index < 0) index += count;
  const std::string& shown = texts[static_cast<std::size_t>(index)];
  if (label->text() != shown) label->SetText(shown);
}

}  // namespace Orin
