#pragma once
#include <memory>
#include <string>

#include "orin/sound/Music.h"

namespace Orin {

// Looks pieces of music up by name.
class IMusicStore {
 public:
  virtual ~IMusicStore() = default;
  // The piece of that name, or none.
  virtual std::shared_ptr<Music> Get(const std::string& name) = 0;
};

}  // namespace Orin
