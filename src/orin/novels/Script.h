#pragma once
// A story scene: a stored object whose Execute() yields the scene's commands in playing
// order. Execute() is a lazy generator; each call starts a fresh walk that makes new command
// objects, so compiling a script twice never shares a command. A game script reads like the
// scene it plays:
//
//   class Rooftop : public Orin::Novels::Script {
//    public:
//     std::shared_ptr<Orin::CharacterImage> background;
//     std::shared_ptr<Orin::Music> music;
//     std::vector<std::shared_ptr<Engine::AudioClip>> voices;
//
//    protected:
//     Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
//       co_yield ChangeImage(background);
//       co_yield PlayMusic(music);
//       co_yield FadeIn();
//       co_yield Talk(Orin::LocalizationKey::CreateRaw("ノエラ"), Orin::LocalizationKey::CreateRaw("風が強いね。"),
//                     Engine::Color(1, 0.867f, 0.933f), Orin::Portrait::笑顔(), voices[0], false);
//       co_yield Flash();
//       co_yield Wait(1.5f);
//       co_yield FadeOut();
//     }
//   };
//
//   Orin::Novels::CompiledScript compiled = rooftop.Compile();  // what the story window plays
//
// A generator may loop, branch on its fields and call helpers that return commands; it may
// not await (the compiler draws it out in one go, before anything plays).
#include <memory>

#include "engine/base/Math.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/math/Generator.h"
#include "orin/novels/ChangeImage.h"
#include "orin/novels/CompiledScript.h"
#include "orin/novels/FadeIn.h"
#include "orin/novels/FadeOut.h"
#include "orin/novels/Flash.h"
#include <string>

#include "orin/novels/FlashSingle.h"
#include "orin/novels/ICommand.h"
#include "orin/novels/PlayMusic.h"
#include "orin/novels/PlaySound.h"
#include "orin/novels/StopVoice.h"
#include "orin/novels/Talk.h"
#include "orin/novels/Wait.h"

namespace Engine {
class AudioClip;
}

namespace Orin {
class Music;
}

namespace Orin::Novels {

class INovelImage;

class Script {
 public:
  virtual ~Script() = default;

  // The name the script is stored under ("BeforeA"): the reader's read marks are kept by it
  // and by the number of the line in playing order, however the script is written down.
  std::string name;

  // Draws out a fresh command sequence and records, for every dialogue line, its position
  // and the still, looping sound and music in effect there (the line's own included).
  CompiledScript Compile() const;

 protected:
  // The scene's commands, one by one, in playing order; new command objects on every call.
  virtual Generator<CommandPtr> Execute() const = 0;

  // One factory per command kind; they only construct.
  static std::shared_ptr<Novels::Wait> Wait(float duration);
  static std::shared_ptr<Novels::PlayMusic> PlayMusic(std::shared_ptr<Orin::Music> music);
  static std::shared_ptr<Novels::ChangeImage> ChangeImage(std::shared_ptr<INovelImage> sprite);
  static std::shared_ptr<Novels::FadeIn> FadeIn();
  static std::shared_ptr<Novels::FadeOut> FadeOut();
  static std::shared_ptr<Novels::Talk> Talk(LocalizationKey characterName, LocalizationKey text,
                                            Engine::Color textColor, std::shared_ptr<INovelImage> talker,
                                            std::shared_ptr<Engine::AudioClip> voice, bool loopVoice);
  static std::shared_ptr<Novels::Flash> Flash();
  static std::shared_ptr<Novels::FlashSingle> FlashSingle();
  static std::shared_ptr<Novels::PlaySound> PlaySound(std::shared_ptr<Engine::AudioClip> sound, bool loop);
  static std::shared_ptr<Novels::StopVoice> StopVoice();
};

}  // namespace Orin::Novels
