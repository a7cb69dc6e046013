#pragma once
// The game's own pieces, each a stored Music named after its file under assets/music/, and the
// store that holds them all ("MusicStore"), which the music manager looks names up in.
//
//   Orin::MusicManager::Instance()->Play(Orin::GameMusic::Battle, 1);
#include <memory>

namespace Engine {
class ResourceRegistry;
}

namespace Orin {

class MusicStore;

namespace GameMusic {

inline constexpr const char* Title = "title";      // gentle
inline constexpr const char* Story = "story";      // everyday
inline constexpr const char* Rivalry = "rivalry";  // tension
inline constexpr const char* Battle = "battle";    // under Speed
inline constexpr const char* BattleFinal = "battle_final";  // the same, driven harder: the last match
inline constexpr const char* Event = "event";      // slow, warm
inline constexpr const char* StoreName = "MusicStore";

// Registers the pieces by name, the store, and the bundle type "Music" (an encoded clip that
// becomes a looping piece at full volume).
void Register(Engine::ResourceRegistry& resources);

// One store for the whole run, so a piece asked for twice is the same object.
std::shared_ptr<MusicStore> Store();

}  // namespace GameMusic
}  // namespace Orin
