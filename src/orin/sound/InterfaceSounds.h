#pragma once
// The effects of the game's controls, by name, played on the sound manager:
//
//   InterfaceSounds::Play(InterfaceSounds::Click);
//
// Each is short and soft, so a fast run of clicks never tires: the sound player does not
// layer one clip within its interval, and a hover right after a click or another hover is
// left out, so sweeping the pointer over a list ticks once rather than rattling.
// A missing effect logs one line and stays silent.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Orin {

class SoundPlayer;

class InterfaceSounds {
 public:
  static constexpr const char* Click = "sfx/click";
  static constexpr const char* Hover = "sfx/hover";
  static constexpr const char* WindowOpen = "sfx/window_open";
  static constexpr const char* WindowClose = "sfx/window_close";
  static constexpr const char* CardPick = "sfx/card_pick";
  static constexpr const char* Flash = "sfx/flash";
  static constexpr const char* Win = "sfx/win";
  static constexpr const char* Lose = "sfx/lose";
  // What the sound slider plays while it moves: a sample of the effects at the new level.
  static constexpr const char* SoundPreview = "sfx/card_place";
  // And the voice slider: one of her short lines, through the voice mixer.
  static constexpr const char* VoicePreview = "voices/voiceStart0";
  // A hover this soon after another interface tick is left out (seconds of real time).
  static constexpr float HoverGapSeconds = 0.12f;

  static void Play(const char* name);
  // A slider's sample on that player, unless it still sounds: while the slider moves, it
  // plays again each time the last one has ended, at the level the slider has then.
  static void Preview(SoundPlayer* player, const char* name);
  static std::shared_ptr<Engine::AudioClip> Clip(const char* name);
};

}  // namespace Orin
