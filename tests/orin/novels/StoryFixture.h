#pragma once
// A story window's parts in a test scene, a talk system that records its lines, and a small
// script that uses every command.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "orin/novels/Context.h"
#include "orin/novels/INovelImage.h"
#include "orin/novels/ITalkSystem.h"
#include "orin/novels/Script.h"
#include "orin/sound/Music.h"

namespace StoryTesting {

class FakeTalkSystem : public Engine::Component, public Orin::ITalkSystem {
 public:
  struct Line {
    int index;
    std::string name;
    std::string text;
    Engine::Color color;
    float vibrateInterval;
    float secondsPerCharacter;
  };

  Engine::Task<> Talk(int index, std::shared_ptr<const Orin::ITalker> talker, Orin::LocalizationKey text,
                      Engine::Color textColor, float vibrateInterval, float secondsPerCharacter) override {
    // talker must not be null. Name and text are localized here, so the record keeps the language
    // in force at the time of the call.
    lines.push_back({index, talker->CharacterName().Localize(), text.Localize(), textColor, vibrateInterval,
                     secondsPerCharacter});
    // Each line gets a new completion source, so FinishTyping() completes the latest line only.
    // With 0 seconds per character there is nothing to wait for, and the returned task is already
    // complete.
    typing = {};
    if (secondsPerCharacter == 0) return Engine::CompletedTask();
    return typing.Task();
  }
  void FinishTyping() { typing.TrySetResult(); }

  std::vector<Line> lines;
  Engine::CompletionSource<> typing;
};

class Picture : public Orin::Novels::INovelImage {
 public:
  Picture() : sprite_(Engine::Sprite::Create(Engine::Texture2D::Create(4, 4), {0, 0, 4, 4})) {}
  std::shared_ptr<Engine::Sprite> Sprite() const override { return sprite_; }

 private:
  std::shared_ptr<Engine::Sprite> sprite_;
};

// A clip of silence of the given length.
inline std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds) {
  const int rate = 8000;
  // One sample per 1/8000 s, with any fraction cut off: 0.25 s gives 2000 zeros.
  return Engine::AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f), 1, rate);
}

// Localize() gives a raw key's text back unchanged, so tests can compare with plain literals.
inline Orin::LocalizationKey Raw(std::string text) { return Orin::LocalizationKey::CreateRaw(std::move(text)); }

// The scene the fixture's tests walk through: a room, rain, a thunderclap, the sky.
class FixtureScript : public Orin::Novels::Script {
 public:
  // Created once per script object, so repeated compiles yield commands that share these same
  // pointers.
  std::shared_ptr<Picture> room = std::make_shared<Picture>();
  std::shared_ptr<Picture> sky = std::make_shared<Picture>();
  std::shared_ptr<Orin::Music> theme = std::make_shared<Orin::Music>("theme");
  std::shared_ptr<Engine::AudioClip> rain = Clip("rain", 0.5f);
  std::shared_ptr<Engine::AudioClip> thunder = Clip("thunder", 0.25f);
  std::shared_ptr<Engine::AudioClip> voice = Clip("voice", 0.25f);
  // When false, the four Talk commands are left out and 14 of the 18 commands remain.
  bool withLines = true;

 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    const Engine::Color white(1, 1, 1);
    // Positions run from 0 here to 17 at the fade-out, with lines at 4, 6, 8 and 16. Adding or
    // moving a yield shifts them.
    co_yield ChangeImage(room);
    co_yield PlayMusic(theme);
    co_yield PlaySound(rain, true);
    co_yield FadeIn();
    if (withLines) co_yield Talk(Raw("ノエラ"), Raw("雨だね。"), white, room, voice, false);
    co_yield ChangeImage(nullptr);
    if (withLines) co_yield Talk(Raw(""), Raw("暗くなった。"), white, nullptr, nullptr, false);
    co_yield PlaySound(thunder, false);
    if (withLines) co_yield Talk(Raw(""), Raw("雷が鳴った。"), white, nullptr, nullptr, false);
    // Music and the looping rain both end before the last line, so its recorded state holds only
    // the sky.
    co_yield PlayMusic(nullptr);
    co_yield PlaySound(nullptr, false);
    co_yield ChangeImage(sky);
    co_yield Flash();
    co_yield FlashSingle();
    co_yield Wait(0.5f);
    co_yield StopVoice();
    if (withLines) co_yield Talk(Raw("ノエラ"), Raw("晴れた!"), white, sky, nullptr, false);
    co_yield FadeOut();
  }
};

}  // namespace StoryTesting
