/*
 * Builds the chapter two event from its stored files and plays it as a fixed frame around the
 * story file's rows. Create fills the fields, StoryNames offers them to the story file by name,
 * and Execute yields the commands. Unlocked and Clear share one saved flag, so clearing the
 * chapter is what unlocks it.
 */
#include "orin/novels/B.h"

#include "orin/files/SaveData.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<B> B::Create() {
  auto script = std::make_shared<B>();
  script->background = StoryAssets::Backdrop("bg_B");
  script->image1 = StoryAssets::Still("B_image1");
  script->image2 = StoryAssets::Still("B_image2");
  script->image3 = StoryAssets::Still("B_image3");
  script->image4 = StoryAssets::Still("B_image4");
  script->music = StoryAssets::Piece(GameMusic::Event);
  script->crowd = StoryAssets::Effect("crowd");
  script->geta = StoryAssets::Effect("geta");
  script->windChime = StoryAssets::Effect("wind_chime");
  script->taiko = StoryAssets::Effect("taiko");
  script->fireworkLaunch = StoryAssets::Effect("firework_launch");
  script->fireworkBurst = StoryAssets::Effect("firework_burst");
  // StoryNames copies the pointers held at this moment, so every picture, sound and piece must be
  // set above this line.
  script->story = ReadStory(AssetName, script->StoryNames());
  // The voices are looked up from the story just read, so this step comes last.
  script->voices = StoryAssets::Voices(AssetName, *script->story);
  return script;
}

bool B::Unlocked() const { return Files::SaveData::Chapter2Cleared(); }

void B::Clear() const { Files::SaveData::SetChapter2Cleared(true); }

LocalizationKey B::Title() const { return LocalizationKey::CreateRaw("第二章　夏祭りの夜"); }

AppScript::Names B::StoryNames() const {
  // Each key is the word a story row must use; renaming one here without the file makes the whole
  // file read as empty.
  return {{{"background", background}, {"image1", image1}, {"image2", image2}, {"image3", image3}, {"image4", image4}},
          {{"crowd", crowd},
           {"geta", geta},
           {"windChime", windChime},
           {"taiko", taiko},
           {"fireworkLaunch", fireworkLaunch},
           {"fireworkBurst", fireworkBurst}},
          {{"music", music}}};
}

Generator<CommandPtr> B::Execute() const {
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  for (CommandPtr& command : StoryCommands(voices)) co_yield std::move(command);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
