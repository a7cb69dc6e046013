#pragma once
// A mixer: a tree of groups that sources play into, float parameters exposed by name in
// decibels, and snapshots (stored group settings) to move between over time.
//
//   auto mixer = Engine::AudioMixer::Create("Music");               // with a group "Master"
//   auto music = mixer->AddGroup("Music", mixer->masterGroup());
//   mixer->ExposeParameter("MasterVolume", mixer->masterGroup());
//   mixer->ExposeParameter("Volume", music);
//   auto mute = mixer->AddSnapshot("Mute");
//   mute->SetGroup(*music, -80.0f);
//   mixer->SetFloat("Volume", -6.0f);
//   mute->TransitionTo(1.0f);                                       // over 1 s of the mixer's clock
//
// The gain of a group, in dB, is its own volume (set by the snapshots) plus every parameter
// exposed on it plus the gain of its parent. Any term at -80 dB or below mutes the group:
// the floor of a volume slider is silence even under a positive trim. Exposed parameters
// are the code's to set; snapshots never change them.
//
// Each group also has a reverb send (dB, -80 = off) into the shared reverb; snapshots set it,
// which is how a "with reverb" snapshot turns the reverb on for a mixer.
//
// Snapshot transitions run on the mixer's update-mode clock: Normal follows the game clock
// (and the time scale), UnscaledTime the real time since start-up; any other (stored) mode
// is logged once per mixer as "unknown updateMode : <n>" and its transitions apply at once.
// Gains move in a straight line in amplitude, so a fade to silence is about -6 dB halfway
// and sounds until near its end. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class AudioMixer;

// Numbered as the stored mixers number them; a stored number outside these is kept as it is
// and reported by whoever needs the clock.
enum class AudioMixerUpdateMode : int { Normal = 0, UnscaledTime = 1 };
// "Normal", "UnscaledTime", or the number of an unknown mode.
std::string ToString(AudioMixerUpdateMode mode);

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  // "Master/Music": the names from the master group down to this one.
  std::string path() const;
  AudioMixer& audioMixer() const { return *mixer_; }
  AudioMixerGroup* parent() const { return parent_; }
  const std::vector<AudioMixerGroup*>& children() const { return children_; }
  // The settings a snapshot that does not mention this group gives it.
  float defaultVolume() const { return defaultVolume_; }
  float defaultReverbSend() const { return defaultReverbSend_; }

 private:
  friend class AudioMixer;
  friend class AudioMixerSnapshot;
  AudioMixer* mixer_ = nullptr;
  AudioMixerGroup* parent_ = nullptr;
  std::vector<AudioMixerGroup*> children_;
  std::string name_;
  float defaultVolume_ = 0;
  float defaultReverbSend_ = -80;
  int index_ = 0;
};

class AudioMixerSnapshot {
 public:
  const std::string& name() const { return name_; }
  AudioMixer& audioMixer() const { return *mixer_; }
  // What this snapshot sets the group to (volume and reverb send in dB).
  void SetGroup(const AudioMixerGroup& group, float volumeDb, float reverbSendDb = -80.0f);
  float GroupVolume(const AudioMixerGroup& group) const;
  float GroupReverbSend(const AudioMixerGroup& group) const;
  // Moves the mixer to this snapshot over the given seconds (0 or less: at once).
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  struct Values {
    float volume, reverbSend;
  };
  AudioMixer* mixer_ = nullptr;
  std::string name_;
  std::vector<std::optional<Values>> groups_;  // by group index
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // A mixer with a master group of that name.
  static std::shared_ptr<AudioMixer> Create(std::string name, std::string masterGroupName = "Master");
  // A stored mixer (the ".mixer" files; see the format in AudioMixer.cpp). Throws
  // std::invalid_argument with the reason when the description is malformed.
  static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& description, std::string name);

  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return name_; }
  AudioMixerUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AudioMixerUpdateMode mode) { updateMode_ = mode; }

  // Building. Handles keep the mixer alive.
  std::shared_ptr<AudioMixerGroup> masterGroup();
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent,
                                            float volumeDb = 0.0f, float reverbSendDb = -80.0f);
  void ExposeParameter(std::string name, const std::shared_ptr<AudioMixerGroup>& group, float defaultDb = 0.0f);
  // A snapshot that starts as the groups' defaults. The first one made is where the mixer starts.
  std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);

  // Exposed parameters, in dB, clamped to -80..20. False for a name that is not exposed.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  // Back to the parameter's default.
  bool ClearFloat(const std::string& name);

  // Groups whose path contains subPath at whole names ("Music" finds "Master/Music" and
  // "Master/Music/Jingles"; "" finds all), in tree order.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath);
  std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name);

  // The state right now, transitions included.
  float GetGroupVolume(const AudioMixerGroup& group) const;      // the snapshot-driven volume, dB
  float GetGroupReverbSend(const AudioMixerGroup& group) const;  // dB
  // The group's whole gain as a factor: own volume, exposed parameters and parents' (0 when muted).
  float GetGroupGain(const AudioMixerGroup& group) const;
  // The linear level the group and its parents send to the reverb, per unit of the group's input.
  float GetGroupReverbLevel(const AudioMixerGroup& group) const;
  bool inTransition() const;

 private:
  friend class AudioMixerSnapshot;
  struct Parameter {
    std::string name;
    int group;
    float defaultValue, value;
  };
  struct GroupState {
    float volume, reverbSend;
  };

  AudioMixer() = default;
  std::shared_ptr<AudioMixerGroup> Handle(AudioMixerGroup* group);
  void Transition(const AudioMixerSnapshot& snapshot, float seconds);
  double Now() const;
  GroupState Target(int group) const;
  GroupState Current(int group) const;
  float ParameterSum(int group, bool& muted) const;

  std::string name_;
  AudioMixerUpdateMode updateMode_ = AudioMixerUpdateMode::Normal;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // index 0 is the master group
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  std::vector<Parameter> parameters_;
  // The transition: from `from_` at `start_` to the target snapshot after `duration_`
  // seconds. With no snapshot the groups sit at their defaults.
  const AudioMixerSnapshot* target_ = nullptr;
  std::vector<GroupState> from_;
  double start_ = 0, duration_ = 0;
  bool unknownModeReported_ = false;
};

}  // namespace Engine
