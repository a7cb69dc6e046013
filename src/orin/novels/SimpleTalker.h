#pragma once
// A speaker known only by name; the story shows the speaker's picture itself, beside the
// talk window, so the talker handed to the window carries none.
#include <utility>

#include "orin/novels/ITalker.h"

namespace Orin {

class SimpleTalker final : public ITalker {
 public:
  explicit SimpleTalker(LocalizationKey characterName) : characterName_(std::move(characterName)) {}

  std::shared_ptr<Novels::INovelImage> Image() const override { return nullptr; }
  LocalizationKey CharacterName() const override { return characterName_; }

 private:
  LocalizationKey characterName_;
};

}  // namespace Orin
