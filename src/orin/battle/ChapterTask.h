#pragma once
// One chapter as the game stores it: the story before the battle, the battle's difficulty, and
// the event that a won battle unlocks. The game's three are stored assets by name:
//
//   auto chapter = Engine::Resources::Load<Orin::SpeedBattleChapters::ChapterTask>(ChapterTask::Chapter1);
//   Orin::SpeedBattleChapters::SpeedBattleChapter::Execute(chapter);
#include <cstdint>
#include <memory>

#include "orin/novels/Wardrobe.h"

namespace Engine {
class ResourceRegistry;
}

namespace Orin::Novels {
class MemoryScript;
class Script;
}  // namespace Orin::Novels

namespace Orin::SpeedBattleChapters {

class ChapterTask {
 public:
  static constexpr const char* Chapter1 = "Chapter1";
  static constexpr const char* Chapter2 = "Chapter2";
  static constexpr const char* Chapter3 = "Chapter3";

  // Set in the asset.
  std::shared_ptr<Novels::Script> beforeBattleScript;
  // Its Clear() records the chapter as cleared.
  std::shared_ptr<Novels::MemoryScript> eventScript;
  std::int32_t difficulty = 0;
  // Which chapter this is, 1 to 3: the player's figures are kept per chapter.
  std::int32_t number = 0;
  // What she wears through the chapter: its story, its battle and its event's replay.
  Outfit outfit = Outfit::Uniform;

  // The three chapters, each made from its scripts' stored assets when first asked for: one
  // "BeforeA" and "A" at difficulty 0 in the school uniform, two "BeforeB" and "B" at 1 in the
  // festival yukata, three "BeforeC" and "C" at 2 in the winter coat.
  // A script that is missing is logged, and the chapter plays without it.
  static void Register(Engine::ResourceRegistry& resources);
};

}  // namespace Orin::SpeedBattleChapters
