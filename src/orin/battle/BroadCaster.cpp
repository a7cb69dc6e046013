/*
 * Turns battle events into a spoken line with a face and a text. The event methods pick a
 * candidate, through Say where there are several, and all end in Modify, which throttles by time
 * and priority. Discards also pass through Streak, whose log decides the mood. Once either side
 * has won, finished_ silences everything that follows.
 */
#include "orin/battle/BroadCaster.h"

#include "engine/base/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/battle/Random.h"
#include "orin/math/WeightedRandom.h"
#include "orin/novels/Portrait.h"
#include "orin/sound/SoundPlayer.h"

namespace Orin::SpeedBattles {

namespace {

// Handed to WeightedRandom as its source of numbers, so line choices draw from Orin::Random.
float Draw(float min, float max) { return Orin::Random::Range(min, max); }

}  // namespace

const std::vector<BroadCaster::VoiceSlot>& BroadCaster::VoiceSlots() {
  static const std::vector<VoiceSlot> slots = [] {
    std::vector<VoiceSlot> s = {
        {"voiceInterrupt0", &BroadCaster::voiceInterrupt0}, {"voiceInterrupt1", &BroadCaster::voiceInterrupt1},
        {"voiceLose0", &BroadCaster::voiceLose0},           {"voiceSplit0", &BroadCaster::voiceSplit0},
        {"voiceStart0", &BroadCaster::voiceStart0},         {"voiceWin0", &BroadCaster::voiceWin0},
        {"voiceDraw0", &BroadCaster::voiceDraw0},           {"voiceDraw1", &BroadCaster::voiceDraw1},
    };
    // One running index covers both arrays: the first takes 0 to 11, and entry i of the second
    // gets 12 + i, so its last is 22.
    for (int i = 0; i < 12; ++i) s.push_back({"voice不利" + std::to_string(i), nullptr, i});
    for (int i = 0; i < 11; ++i) s.push_back({"voice有利" + std::to_string(i), nullptr, 12 + i});
    return s;
  }();
  return slots;
}

// A slot with neither a member pointer nor a valid index makes at() throw; the default index of -1
// does so too.
BroadCaster::Clip& BroadCaster::Voice(const VoiceSlot& slot) {
  if (slot.single) return this->*slot.single;
  return slot.index < 12 ? voice不利.at(static_cast<std::size_t>(slot.index))
                         : voice有利.at(static_cast<std::size_t>(slot.index - 12));
}

void BroadCaster::Modify(const std::string& message, const std::shared_ptr<CharacterImage>& image, const Clip& voice,
                         std::int32_t priority) {
  if (finished_) return;
  const auto now = static_cast<float>(Engine::Time::realtimeSinceStartup());
  // After a line of priority 0 at 10.0 s, another 0 or a -1 at 10.3 s is dropped while a 2 gets
  // through; at 10.6 s anything does.
  if (now - lastModifiedAt_ <= minInterval && lastPriority_ >= priority) return;
  lastModifiedAt_ = now;
  if (characterImage) characterImage->SetSprite(image ? image->Sprite() : nullptr);
  if (label) label->SetText(message);
  // A voice still playing yields only to a higher priority, so a later line of equal priority
  // changes face and text while the old voice finishes.
  if (voicePlayer && (!voicePlayer->IsPlaying() || lastPriority_ < priority)) {
    voicePlayer->StopAll();
    voicePlayer->Play(voice, false);
  }
  // Even a line that stayed silent sets the bar for the next half second.
  lastPriority_ = priority;
}

// Equal weights give each line the same chance. The chosen pointer is used unchecked, so the list
// needs at least one entry.
void BroadCaster::Say(const std::vector<Line>& lines, std::int32_t priority) {
  Orin::WeightedRandom<const Line*> choice;
  for (const Line& line : lines) choice.Add(1, &line);
  const Line* line = choice.Select(Draw);
  Modify(line->text, line->image, line->voice, priority);
}

int BroadCaster::Streak(DiscardPlayer side) {
  discardPlayerLog_.push_back(side);
  int n = 0;
  // Counts back from the newest entry to the first of the other side: Ally, Enemy, Ally, Ally
  // gives 2.
  for (auto it = discardPlayerLog_.rbegin(); it != discardPlayerLog_.rend() && *it == side; ++it) ++n;
  return n;
}

void BroadCaster::OnBattleStart() { Modify("勝負よ！", Portrait::キリッ(), voiceStart0, 0); }

void BroadCaster::OnSpit() { Modify("せーのっ！", Portrait::通常(), voiceSplit0, 0); }

void BroadCaster::OnDrew() {
  Say({{"さて…", Portrait::通常(), voiceDraw0}, {"さてと…", Portrait::通常(), voiceDraw1}}, -1);
}

// Priority 0 lets this replace a fresh line of priority -1, such as the one for the player's
// discard.
void BroadCaster::OnDisturbed() {
  Say({{"ああっ、\n邪魔しないでよ！", Portrait::驚き(), voiceInterrupt0},
       {"そこに置こうと\n思ってたのに！", Portrait::怒る(), voiceInterrupt1}},
      0);
}

void BroadCaster::OnAllyWon() {
  // Priority 2 is above that of every other event, so the throttle cannot drop the result. The
  // clips are named from the player's side: voiceWin0 belongs here, voiceLose0 to the enemy's win.
  Modify("あうう、\n負けちゃった…", Portrait::弱気(), voiceWin0, 2);
  // Set after the call, because Modify ignores everything once it is true.
  finished_ = true;
}

void BroadCaster::OnEnemyWon() {
  Modify("やったあっ！", Portrait::笑顔(), voiceLose0, 2);
  finished_ = true;
}

void BroadCaster::OnAllyDiscarded() {
  // The discard is logged even if the throttle then drops the line, so the run stays correct.
  const int n = Streak(DiscardPlayer::Ally);
  if (n == 1) {
    Say({{"むっ", Portrait::怒る(), voice不利[0]}, {"あっ！", Portrait::驚き(), voice不利[1]}}, -1);
  } else if (n == 2) {
    Say({{"ああっ！！", Portrait::怒る(), voice不利[2]},
         {"ああもうっ！", Portrait::驚き(), voice不利[3]},
         {"ええっ！？", Portrait::驚き(), voice不利[4]}},
        -1);
  } else if (n == 3) {
    Say({{"ふええっ！？", Portrait::弱気(), voice不利[5]},
         {"何か出せる手は…", Portrait::弱気(), voice不利[6]},
         {"やられっぱなしなんて…", Portrait::弱気(), voice不利[7]}},
        -1);
  } else {
    Say({{"しゅん…", Portrait::弱気(), voice不利[8]},
         {"は、速い！", Portrait::弱気(), voice不利[9]},
         {"うう、\nついていけない…", Portrait::弱気(), voice不利[10]},
         {"手加減してよぅ…", Portrait::弱気(), voice不利[11]}},
        -1);
  }
}

void BroadCaster::OnEnemyDiscarded() {
  // Her first two discards share one set of lines, while the player's first and second each have
  // their own.
  const int n = Streak(DiscardPlayer::Enemy);
  if (n <= 2) {
    Say({{"それ！", Portrait::キリッ(), voice有利[0]},
         {"ここに出せるわね", Portrait::通常(), voice有利[1]},
         {"どうだ！", Portrait::キリッ(), voice有利[2]},
         {"ここね！", Portrait::キリッ(), voice有利[3]},
         {"ていっ！", Portrait::キリッ(), voice有利[4]}},
        0);
  } else if (n == 3) {
    Say({{"手も足も\nでないって感じね！", Portrait::笑顔(), voice有利[5]},
         {"圧倒的じゃない？", Portrait::笑顔(), voice有利[6]},
         {"そこだっ！", Portrait::笑顔(), voice有利[7]}},
        0);
  } else {
    Say({{"悪いわね！", Portrait::笑顔(), voice有利[8]},
         {"えいっ！", Portrait::笑顔(), voice有利[9]},
         {"あはは、\n楽しー！", Portrait::笑顔(), voice有利[10]}},
        0);
  }
}

}  // namespace Orin::SpeedBattles
