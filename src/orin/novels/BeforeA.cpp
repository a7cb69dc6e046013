/*
 * Loads the scene before the first battle and plays its story rows between a fade in and a fade
 * out; Create must read the story before it can look up the voices.
 */
#include "orin/novels/BeforeA.h"

#include "orin/novels/CharacterImage.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<BeforeA> BeforeA::Create() {
  auto script = std::make_shared<BeforeA>();
  script->background = StoryAssets::Backdrop("bg_BeforeA");
  script->music = StoryAssets::Piece(GameMusic::Story);
  script->story = ReadStory(AssetName, script->StoryNames());
  script->voices = StoryAssets::Voices(AssetName, *script->story);
  return script;
}

// The empty middle group means no sounds: a row naming one is a problem, and the file is then read
// as empty.
AppScript::Names BeforeA::StoryNames() const { return {{{"background", background}}, {}, {{"music", music}}}; }

Generator<CommandPtr> BeforeA::Execute() const {
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  for (CommandPtr& command : StoryCommands(voices)) co_yield std::move(command);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
