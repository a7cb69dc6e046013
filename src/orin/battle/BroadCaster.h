#pragma once
// The heroine's running commentary on the battle. The battle controller and the opponent tell
// it what happened; each notification picks one of her lines for the moment, and a throttle
// decides whether it replaces the line on screen and whether its voice cuts in. The longer one
// side keeps discarding, the more she gloats (her own run) or despairs (the player's).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Orin {
class CharacterImage;
class SoundPlayer;
}  // namespace Orin

namespace Orin::SpeedBattles {

class BroadCaster : public Engine::Component {
 public:
  enum class DiscardPlayer { Ally = 0, Enemy = 1 };
  using Clip = std::shared_ptr<Engine::AudioClip>;

  // Virtual so that a scene can seat a different listener in the same place.
  virtual void OnBattleStart();
  virtual void OnDisturbed();
  virtual void OnEnemyDiscarded();
  virtual void OnAllyDiscarded();
  virtual void OnDrew();
  virtual void OnSpit();
  virtual void OnAllyWon();
  virtual void OnEnemyWon();

  // Within this many real seconds of the last change, only a higher priority gets through.
  static constexpr float minInterval = 0.5f;

  // Set in the scene.
  Engine::Ref<Engine::Image> characterImage;
  Engine::Ref<Engine::Label> label;
  Engine::Ref<SoundPlayer> voicePlayer;
  Clip voiceInterrupt0, voiceInterrupt1, voiceLose0, voiceSplit0, voiceStart0, voiceWin0, voiceDraw0, voiceDraw1;
  // voice不利0 … voice不利11 (the player is doing well) and voice有利0 … voice有利10 (she is).
  std::array<Clip, 12> voice不利;
  std::array<Clip, 11> voice有利;

  // Every clip's name, as the scene loads it from "voices/<name>", and where it goes.
  struct VoiceSlot {
    std::string name;
    Clip BroadCaster::*single = nullptr;
    int index = -1;  // into voice不利 (0–11) or voice有利 (12–22) when single is null
  };
  static const std::vector<VoiceSlot>& VoiceSlots();
  Clip& Voice(const VoiceSlot& slot);

  const std::vector<DiscardPlayer>& discardPlayerLog() const { return discardPlayerLog_; }
  float lastModifiedAt() const { return lastModifiedAt_; }
  std::int32_t lastPriority() const { return lastPriority_; }
  bool finished() const { return finished_; }

 private:
  struct Line {
    std::string text;
    std::shared_ptr<CharacterImage> image;
    Clip voice;
  };

  void Modify(const std::string& message, const std::shared_ptr<CharacterImage>& image, const Clip& voice,
              std::int32_t priority);
  void Say(const std::vector<Line>& lines, std::int32_t priority);
  // Appends the side and counts its run at the end of the log, this discard included.
  int Streak(DiscardPlayer side);

  std::vector<DiscardPlayer> discardPlayerLog_;
  float lastModifiedAt_ = 0;
  bool finished_ = false;
  std::int32_t lastPriority_ = 0;
};

}  // namespace Orin::SpeedBattles
