/*
 * Loads the scene before the third battle and plays its story rows inside the usual frame of
 * backdrop, music and fades.
 */
#include "orin/novels/BeforeC.h"

#include "orin/novels/CharacterImage.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<BeforeC> BeforeC::Create() {
  auto script = std::make_shared<BeforeC>();
  script->background = StoryAssets::Backdrop("bg_BeforeC");
  script->music = StoryAssets::Piece(GameMusic::Rivalry);
  script->story = ReadStory(AssetName, script->StoryNames());
  script->voices = StoryAssets::Voices(AssetName, *script->story);
  return script;
}

AppScript::Names BeforeC::StoryNames() const { return {{{"background", background}}, {}, {{"music", music}}}; }

Generator<CommandPtr> BeforeC::Execute() const {
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  // StoryCommands builds new objects on every call, so moving them out leaves nothing spent for
  // the next run.
  for (CommandPtr& command : StoryCommands(voices)) co_yield std::move(command);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
