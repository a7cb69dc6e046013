/*
 * Builds the chapter three event from its stored files and plays it as a frame around the story
 * file's rows. The fields set in Create serve twice: Execute uses the backdrop and music directly,
 * while the rows reach pictures, sounds and music through the names in StoryNames. One saved flag
 * links Clear to Unlocked.
 */
#include "orin/novels/C.h"

#include "orin/files/SaveData.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<C> C::Create() {
  auto script = std::make_shared<C>();
  script->background = StoryAssets::Backdrop("bg_C");
  script->image1 = StoryAssets::Still("C_image1");
  script->image2 = StoryAssets::Still("C_image2");
  script->image3 = StoryAssets::Still("C_image3");
  script->image4 = StoryAssets::Still("C_image4");
  script->music = StoryAssets::Piece(GameMusic::Title);
  script->wind = StoryAssets::Effect("wind");
  script->stationChime = StoryAssets::Effect("station_chime");
  script->trainArrive = StoryAssets::Effect("train_arrive");
  script->departureBell = StoryAssets::Effect("departure_bell");
  script->trainDepart = StoryAssets::Effect("train_depart");
  // Reading checks the rows against the fields as they stand now, so a field set later would not
  // reach the story; the voices below need the finished story.
  script->story = ReadStory(AssetName, script->StoryNames());
  script->voices = StoryAssets::Voices(AssetName, *script->story);
  return script;
}

bool C::Unlocked() const { return Files::SaveData::Chapter3Cleared(); }

void C::Clear() const { Files::SaveData::SetChapter3Cleared(true); }

LocalizationKey C::Title() const { return LocalizationKey::CreateRaw("第三章　最後の一枚"); }

AppScript::Names C::StoryNames() const {
  // The groups go by position: images, sounds, then music. A new sound needs its field, its load
  // in Create and its key here.
  return {{{"background", background}, {"image1", image1}, {"image2", image2}, {"image3", image3}, {"image4", image4}},
          {{"wind", wind},
           {"stationChime", stationChime},
           {"trainArrive", trainArrive},
           {"departureBell", departureBell},
           {"trainDepart", trainDepart}},
          {{"music", music}}};
}

Generator<CommandPtr> C::Execute() const {
  // The backdrop is set before the fade uncovers the screen, and the rows start while that fade
  // still runs.
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  for (CommandPtr& command : StoryCommands(voices)) co_yield std::move(command);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
