/*
 * Gathers pieces from bundles that load in the background. Add only queues a task; finished tasks
 * are taken in by Refresh, which runs inside Get. Between calls to Get, musics() and
 * HasPendingLoads() therefore don't notice a load that has ended.
 */
#include "orin/sound/MusicAssetBundleStore.h"

#include <exception>

#include "engine/base/Log.h"
#include "orin/files/AssetBundleUtil.h"

namespace Orin {

void MusicAssetBundleStore::Add(const std::string& filename, int priorityOffset) {
  auto load = Files::AssetBundleUtil::LoadAllAsync<Music>(filename, priorityOffset);
  if (!loaders_) loaders_.emplace();
  loaders_->push_back(std::move(load));
}

std::shared_ptr<Music> MusicAssetBundleStore::Get(const std::string& musicName) {
  Refresh();
  for (const auto& music : musics_)
    if (music && music->name() == musicName) return music;
  return nullptr;
}

void MusicAssetBundleStore::Refresh() {
  if (!loaders_) return;
  for (auto it = loaders_->begin(); it != loaders_->end();) {
    if (!it->IsCompleted()) {
      ++it;
      continue;
    }
    try {
      const auto& loaded = it->Result();
      // The joined list is built aside and moved in at the end, so an exception while copying
      // leaves the known pieces untouched.
      std::vector<std::shared_ptr<Music>> grown;
      grown.reserve(musics_.size() + loaded.size());
      grown.insert(grown.end(), musics_.begin(), musics_.end());
      grown.insert(grown.end(), loaded.begin(), loaded.end());
      musics_ = std::move(grown);
    } catch (const std::exception& e) {
      // A bundle that cannot be read adds nothing; its pieces are simply not found.
      Engine::Log::Warning(std::string("music bundle not loaded: ") + e.what());
    }
    // Success and failure both end here, so a failed bundle is reported once and not tried again.
    it = loaders_->erase(it);
  }
  // HasPendingLoads tests the optional, not the list, so an emptied list has to be dropped.
  if (loaders_->empty()) loaders_.reset();
}

}  // namespace Orin
