#pragma once
// Pieces that come in asset bundles. Each Add starts loading one bundle; a piece is found
// once its bundle has finished loading.
//
//   auto store = std::make_shared<Orin::MusicAssetBundleStore>();
//   store->Add("music_extra.bundle", 0);
//   Orin::MusicManager::Instance()->SetMusicStore(store);
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "orin/sound/IMusicStore.h"

namespace Orin {

class MusicAssetBundleStore : public IMusicStore {
 public:
  void Add(const std::string& filename, int priorityOffset);
  // None while the piece's bundle is still loading, and for a name no loaded bundle has.
  std::shared_ptr<Music> Get(const std::string& musicName) override;

  const std::vector<std::shared_ptr<Music>>& musics() const { return musics_; }
  bool HasPendingLoads() const { return loaders_.has_value(); }

 private:
  void Refresh();

  std::optional<std::list<Engine::Task<std::vector<std::shared_ptr<Music>>>>> loaders_;
  std::vector<std::shared_ptr<Music>> musics_;
};

}  // namespace Orin
