/*
 * Registers the three chapters as named assets, each with a factory that builds the chapter and
 * loads its two scripts. The script types are template arguments, and each type's own AssetName
 * says which asset to load.
 */
#include "orin/battle/ChapterTask.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "orin/novels/A.h"
#include "orin/novels/B.h"
#include "orin/novels/BeforeA.h"
#include "orin/novels/BeforeB.h"
#include "orin/novels/BeforeC.h"
#include "orin/novels/C.h"

namespace Orin::SpeedBattleChapters {

namespace {

// A failed load is logged under the chapter's name and returned as null, so users of a chapter
// must test its scripts before use.
template <class T>
std::shared_ptr<T> LoadScript(const char* chapter, const char* name) {
  auto script = Engine::Resources::Load<T>(name);
  if (!script) Engine::Log::Warning(std::string(chapter) + ": missing script " + name);
  return script;
}

template <class Before, class Event>
void RegisterChapter(Engine::ResourceRegistry& resources, const char* name, std::int32_t number,
                     std::int32_t difficulty, Outfit outfit) {
  // The factory may run long after this call and keeps name as a bare pointer, so name must be a
  // string that lives on, as the Chapter constants do.
  resources.Register<ChapterTask>(name, [name, number, difficulty, outfit] {
    auto chapter = std::make_shared<ChapterTask>();
    chapter->beforeBattleScript = LoadScript<Before>(name, Before::AssetName);
    chapter->eventScript = LoadScript<Event>(name, Event::AssetName);
    chapter->difficulty = difficulty;
    chapter->number = number;
    chapter->outfit = outfit;
    return chapter;
  });
}

}  // namespace

void ChapterTask::Register(Engine::ResourceRegistry& resources) {
  RegisterChapter<Novels::BeforeA, Novels::A>(resources, Chapter1, 1, 0, Outfit::Uniform);
  RegisterChapter<Novels::BeforeB, Novels::B>(resources, Chapter2, 2, 1, Outfit::Yukata);
  RegisterChapter<Novels::BeforeC, Novels::C>(resources, Chapter3, 3, 2, Outfit::Coat);
}

}  // namespace Orin::SpeedBattleChapters
