/*
 * Works out a script's album by filtering the command list that Execute returns, and takes the
 * thumbnail from the front of that album.
 */
#include "orin/novels/MemoryScript.h"

#include "orin/novels/ChangeImage.h"
#include "orin/novels/CharacterImage.h"

namespace Orin::Novels {

std::vector<std::shared_ptr<Engine::Sprite>> MemoryScript::BuildAlbum() const {
  const bool unlocked = Unlocked();
  std::vector<std::shared_ptr<Engine::Sprite>> album;
  auto commands = Execute();
  for (const CommandPtr& command : commands) {
    const auto* change = dynamic_cast<const Novels::ChangeImage*>(command.get());
    if (!change) continue;
    const auto image = std::dynamic_pointer_cast<CharacterImage>(change->Image());
    if (!image || !image->RegisterAlbum()) continue;
    // A locked still goes in as null rather than being skipped, so three stills give three entries
    // either way.
    album.push_back(unlocked ? image->Sprite() : nullptr);
  }
  return album;
}

std::shared_ptr<Engine::Sprite> MemoryScript::Thumbnail() const {
  auto album = BuildAlbum();
  // front() on an empty vector is undefined, hence the test.
  return album.empty() ? nullptr : album.front();
}

}  // namespace Orin::Novels
