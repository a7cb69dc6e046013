#pragma once
// What shows dialogue lines: the story window's talk system, or a fake in tests.
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/Math.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/novels/ITalker.h"

namespace Orin {

class ITalkSystem {
 public:
  virtual ~ITalkSystem() = default;
  // Types `text` out; the task ends once the whole line is shown, or once a newer line has
  // replaced it. A vibrateInterval of 0 keeps the text still; a secondsPerCharacter of 0 shows
  // the whole line at once. The talker is shared because the line may outlive the caller.
  virtual Engine::Task<> Talk(int index, std::shared_ptr<const ITalker> talker, LocalizationKey text,
                              Engine::Color textColor, float vibrateInterval, float secondsPerCharacter) = 0;
};

}  // namespace Orin
