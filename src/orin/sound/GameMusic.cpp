#include "orin/sound/GameMusic.h"

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/AppServices.h"
#include "orin/sound/Music.h"
#include "orin/sound/MusicStore.h"

namespace Orin::GameMusic {

namespace {
const char* const Pieces[] = {Title, Story, Rivalry, Battle, BattleFinal, Event};
struct Kept {
  std::shared_ptr<MusicStore> store;
};
}  // namespace

std::shared_ptr<MusicStore> Store() {
  // Kept while the app runs: the music manager tells pieces apart by identity, so a piece
  // must not come back as a new object after the resources let go of it.
  std::shared_ptr<MusicStore>& store = Engine::AppServices::OfCurrentApp().Get<Kept>().store;
  if (!store) {
    std::vector<std::shared_ptr<Music>> musics;
    for (const char* name : Pieces) musics.push_back(Music::FromAsset(name, std::string("music/") + name));
    store = std::make_shared<MusicStore>(std::move(musics));
  }
  return store;
}

void Register(Engine::ResourceRegistry& resources) {
  resources.Register<MusicStore>(StoreName, [] { return Store(); });
  for (const char* name : Pieces)
    resources.Register<Music>(name, [name] { return Store()->Get(name); });
  resources.RegisterFileType<Music>({}, "Music", [](const Engine::Bytes& bytes, const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto clip = Engine::AudioClip::FromBytes(name, bytes, false, Engine::AudioClipLoadType::Streaming);
    return std::make_shared<Music>(name, std::move(clip));
  });
}

}  // namespace Orin::GameMusic
