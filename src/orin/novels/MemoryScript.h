#pragma once
// An event script: the scene that a won chapter unlocks. It can be replayed from the
// recollection list, and the stills it shows make up its page of the album.
//
//   if (script->Unlocked()) list.Add(script->Title(), script->Thumbnail());
//   for (const auto& still : script->BuildAlbum()) album.Add(still);  // none while locked
#include <memory>
#include <vector>

#include "orin/localization/LocalizationKey.h"
#include "orin/novels/AppScript.h"

namespace Engine {
class Sprite;
}

namespace Orin::Novels {

class MemoryScript : public AppScript {
 public:
  // Whether its chapter has been cleared.
  virtual bool Unlocked() const = 0;
  // Records its chapter as cleared (saved at once).
  virtual void Clear() const = 0;
  // The chapter's number and subtitle, as the recollection list shows it.
  virtual LocalizationKey Title() const = 0;

  // One picture per album still, in the order the scene shows them (a still shown twice counts
  // twice; backdrops and other pictures marked off the album do not count). Each is none while
  // the script is locked.
  std::vector<std::shared_ptr<Engine::Sprite>> BuildAlbum() const;
  // The first album picture; none for a locked script or one without stills.
  std::shared_ptr<Engine::Sprite> Thumbnail() const;
};

}  // namespace Orin::Novels
