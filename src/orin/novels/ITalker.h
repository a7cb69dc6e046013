#pragma once
// Who speaks a line: a name to show and, optionally, a picture.
#include <memory>

#include "orin/localization/LocalizationKey.h"

namespace Orin {

namespace Novels {
class INovelImage;
}

class ITalker {
 public:
  virtual ~ITalker() = default;
  // The speaker's picture, or none.
  virtual std::shared_ptr<Novels::INovelImage> Image() const = 0;
  virtual LocalizationKey CharacterName() const = 0;
};

}  // namespace Orin
