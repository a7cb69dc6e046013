#pragma once
// Plays a chapter as one flow in the scene "SpeedBattleChapter": the story before the battle,
// the battle (lost games are played again inside it), and, once it is won, the chapter marked
// cleared and its event; then back to the title. Quitting the battle goes straight back to
// the title, with nothing played or marked.
//
//   SpeedBattleChapter::Execute(Engine::Resources::Load<ChapterTask>(ChapterTask::Chapter1));
#include <cstdint>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace Engine {
class Scene;
}

namespace Orin::Novels {
class Script;
}

namespace Orin::SpeedBattleChapters {

class ChapterTask;

class SpeedBattleChapter : public Engine::Component {
 public:
  static constexpr const char* SceneName = "SpeedBattleChapter";
  static constexpr const char* TitleSceneName = "Title";

  // The chapter being played: set before the scene loads, cleared when it ends normally.
  static std::shared_ptr<ChapterTask> task;
  // The chapter (1 to 3) just won, left for the title to read and clear: its highlight starts
  // on the next chapter. 0 when none was.
  static std::int32_t wonChapter;

  // Switches to the chapter's scene behind a 0.5 s fade-out; returns at once.
  static void Execute(std::shared_ptr<ChapterTask> chapter);
  static void Build(Engine::Scene& scene);

 protected:
  void Start() override;

 private:
  Engine::Task<> Run();
  // One script in a new story window, until the window has closed.
  static Engine::Task<> Play(std::shared_ptr<Novels::Script> script);
  static void LoadTitle();
};

}  // namespace Orin::SpeedBattleChapters
