#pragma once
// Anything the story can put on screen as a still or beside a speaker: a stored picture, or
// a picture made some other way. None is a valid answer (the place stays empty).
#include <memory>

namespace Engine {
class Sprite;
}

namespace Orin::Novels {

class INovelImage {
 public:
  virtual ~INovelImage() = default;
  virtual std::shared_ptr<Engine::Sprite> Sprite() const = 0;
};

}  // namespace Orin::Novels
