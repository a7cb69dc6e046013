#pragma once
// The asset packs each of the title's ways in needs before it shows anything: a chapter its
// story's pictures, voices and music and its battle; the recollection and the album the
// small pictures of their lists and the stills. The browser build fetches a pack the first
// time it is needed (with the loading bar when that takes a while); elsewhere every pack is
// there at once and nothing waits.
//
//   if (!co_await PackFetch::Fetch(PackFetch::Chapter(2))) co_return;   // the player was told
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace Orin::PackFetch {

// The packs of chapter 1 to 3 (each needs the battle's and the story music's, and its stills).
std::vector<std::string> Chapter(int chapter);
// The packs of the recollection's and the album's lists.
std::vector<std::string> Lists();

// Waits for the packs. When one cannot be fetched (after its retries) the player is told so
// in a notice, and the result is false: the caller stays where it is.
Engine::Task<bool> Fetch(std::vector<std::string> packs);

// Bumped each time a pack arrives: what was made before from missing files is made again.
int Generation();

}  // namespace Orin::PackFetch
