#pragma once
// The title screen: the heroine, the introduction, the version, and the way into everything
// else — the three chapters, the recollection of events, the album, the settings, quitting.
// Every chapter comes back here through Title::LoadAsync.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
class Scene;
class Template;
}  // namespace Engine

namespace Orin {

class CharacterImage;
class Music;

namespace Novels {
class MemoryScript;
}
namespace SpeedBattleChapters {
class ChapterTask;
}

class Title : public Engine::Component {
 public:
  static constexpr const char* SceneName = "Title";

  // Set in the scene.
  std::shared_ptr<Engine::Template> configViewTemplate;
  std::shared_ptr<Music> music;
  Engine::Ref<Engine::Label> versionLabel;
  std::vector<std::shared_ptr<CharacterImage>> characterImages;
  Engine::Ref<Engine::Image> character;
  std::shared_ptr<SpeedBattleChapters::ChapterTask> chapter1, chapter2, chapter3;
  Engine::Ref<Engine::Button> chapter1Button, chapter2Button, chapter3Button, rememberButton;
  // The cleared mark with the best time on each chapter's button, hidden until it is cleared.
  std::array<Engine::Ref<Engine::Label>, 3> chapterMarks;
  std::vector<std::shared_ptr<Novels::MemoryScript>> memoryScripts;

  // Switches to the title behind a 0.5 s fade-out, without waiting.
  static void LoadAsync();

  void OnClickedChapter1Button();
  void OnClickedChapter2Button();
  void OnClickedChapter3Button();
  // She changes to one of her pictures at random, the same one now and then.
  void OnClickedCharacter();
  void OnClickedRememberButton();
  void OnClickedAlbumButton();
  void OnClickedConfigButton();
  void OnClickedHowToPlayButton();
  void OnClickedQuitButton();

  // Opens chapter 1 to 3 once its asset packs are in (PackFetch.h).
  void OpenChapter(int number);

  // "Version <version>" and the build's identifier on the second line.
  static std::string VersionText();
  // A cleared chapter's mark: the cleared word and the best time, if one was kept.
  static std::string ClearedMarkText(int chapter);
  // Where the keys' highlight starts: the first chapter, or after a chapter was just won the
  // next one (the recollection after the last).
  Engine::Button* FirstSelected(std::int32_t wonChapter) const;
  // Shows each chapter's mark from the player's records (again after a language change).
  void ShowChapterMarks();

  // The scene "Title".
  static void Build(Engine::Scene& scene);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The chapters and the events again from the resources when an asset pack came in since
  // they were made (they were made without its files).
  void RemakeAfterPacks();
  // The packs a way in needs, fetched while other ways wait: the title, made again with their
  // files, once they are in; nobody when they could not come or the title went meanwhile.
  static Engine::Task<Title*> Fetched(Engine::Ref<Title> self, std::vector<std::string> packs);

  int packGeneration = 0;
  bool fetching = false;  // a way in waits for its packs: other clicks wait too
};

}  // namespace Orin
