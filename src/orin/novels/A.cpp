/*
 * Assembles one story event from its stored assets and plays it as a lazy run of commands:
 * background, music and fade in, then the story file's rows, then fade out.
 */
#include "orin/novels/A.h"

#include "orin/files/SaveData.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<A> A::Create() {
  auto script = std::make_shared<A>();
  script->background = StoryAssets::Backdrop("bg_A");
  script->image1 = StoryAssets::Still("A_image1");
  script->image2 = StoryAssets::Still("A_image2");
  script->image3 = StoryAssets::Still("A_image3");
  script->image4 = StoryAssets::Still("A_image4");
  script->music = StoryAssets::Piece(GameMusic::Event);
  script->chime = StoryAssets::Effect("school_chime");
  // The pictures, music and chime must be set before this, since StoryNames copies them for the
  // check; the voices come after, since they are looked up from the story read here.
  script->story = ReadStory(AssetName, script->StoryNames());
  script->voices = StoryAssets::Voices(AssetName, *script->story);
  return script;
}

bool A::Unlocked() const { return Files::SaveData::Chapter1Cleared(); }

void A::Clear() const { Files::SaveData::SetChapter1Cleared(true); }

LocalizationKey A::Title() const { return LocalizationKey::CreateRaw("第一章　七年ぶりの勝負"); }

AppScript::Names A::StoryNames() const {
  return {{{"background", background}, {"image1", image1}, {"image2", image2}, {"image3", image3}, {"image4", image4}},
          {{"chime", chime}},
          {{"music", music}}};
}

Generator<CommandPtr> A::Execute() const {
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  // The whole list is built when the walk gets here, and lives until the loop ends.
  for (CommandPtr& command : StoryCommands(voices)) co_yield std::move(command);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
