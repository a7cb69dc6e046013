/*
 * Loads the scene before the second battle and frames its story rows with backdrop, music and
 * fades.
 */
#include "orin/novels/BeforeB.h"

#include "orin/novels/CharacterImage.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<BeforeB> BeforeB::Create() {
  auto script = std::make_shared<BeforeB>();
  // Backdrop and music come first because StoryNames hands their current pointers to ReadStory,
  // and the voices in turn depend on the story it returns.
  script->background = StoryAssets::Backdrop("bg_BeforeB");
  script->music = StoryAssets::Piece(GameMusic::Story);
  script->story = ReadStory(AssetName, script->StoryNames());
  script->voices = StoryAssets::Voices(AssetName, *script->story);
  return script;
}

AppScript::Names BeforeB::StoryNames() const { return {{{"background", background}}, {}, {{"music", music}}}; }

Generator<CommandPtr> BeforeB::Execute() const {
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  for (CommandPtr& command : StoryCommands(voices)) co_yield std::move(command);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
