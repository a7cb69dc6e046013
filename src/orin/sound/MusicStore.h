#pragma once
// A stored list of pieces, looked up by exact name.
#include <memory>
#include <string>
#include <vector>

#include "orin/sound/IMusicStore.h"

namespace Orin {

class MusicStore : public IMusicStore {
 public:
  explicit MusicStore(std::vector<std::shared_ptr<Music>> musics = {}) : musics_(std::move(musics)) {}
  // The first piece of exactly that name (case-sensitive), or none.
  std::shared_ptr<Music> Get(const std::string& name) override;
  const std::vector<std::shared_ptr<Music>>& musics() const { return musics_; }

 private:
  std::vector<std::shared_ptr<Music>> musics_;
};

}  // namespace Orin
