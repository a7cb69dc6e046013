/*
 * Computes how loud each mixer group is, and how much it sends to the reverb, at the moment it is
 * asked. Groups live in one list, and their index also addresses the fade's starting values, the
 * snapshot entries and the exposed parameters. A snapshot transition stores only the starting
 * values, a target and a time span. The gain queries then read the clock, blend start and target,
 * and walk up the parents adding decibels. FromJson builds the same structure from a description,
 * with groups made before the parameters and snapshots that refer to them.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioTypes.h"
#include "engine/base/Log.h"
#include "engine/core/App.h"

namespace Engine {

std::string ToString(AudioMixerUpdateMode mode) {
  switch (mode) {
    case AudioMixerUpdateMode::Normal: return "Normal";
    case AudioMixerUpdateMode::UnscaledTime: return "UnscaledTime";
  }
  // Reached for values outside the enumerators, which FromJson lets in by casting whatever integer
  // was stored.
  return std::to_string(static_cast<int>(mode));
}

namespace {
// Anything below the floor becomes exactly the floor, the value that the mute tests further down
// compare against.
float ClampDb(float db) { return std::clamp(db, kAudioSilenceDb, kAudioMaxDb); }

// Empty pieces are dropped, so "/Master//Music/" gives Master and Music, and "" gives no parts at
// all.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    // Treating the end of the text as a slash handles the last name like the others; start then
    // becomes size + 1, which ends the loop.
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}
}  // namespace

// --- groups and snapshots -----------------------------------------------------------------

std::string AudioMixerGroup::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Entries are kept by group index, and the gaps stay empty: setting index 3 on a new snapshot
// makes four slots, with 0 to 2 still meaning "use the group's default". The mixer reads its
// target snapshot live, so a change to it shows at the next query without a new transition.
void AudioMixerSnapshot::SetGroup(const AudioMixerGroup& group, float volumeDb, float reverbSendDb) {
  if (&group.audioMixer() != mixer_) throw std::invalid_argument("the group belongs to another mixer");
  if (groups_.size() <= static_cast<std::size_t>(group.index_)) groups_.resize(group.index_ + 1);
  groups_[group.index_] = Values{ClampDb(volumeDb), ClampDb(reverbSendDb)};
}

float AudioMixerSnapshot::GroupVolume(const AudioMixerGroup& group) const {
  // The bounds test matters because a group added after the snapshot was filled has an index past
  // the end of its list; such a group takes its default.
  auto i = static_cast<std::size_t>(group.index_);
  return i < groups_.size() && groups_[i] ? groups_[i]->volume : group.defaultVolume();
}

float AudioMixerSnapshot::GroupReverbSend(const AudioMixerGroup& group) const {
  auto i = static_cast<std::size_t>(group.index_);
  return i < groups_.size() && groups_[i] ? groups_[i]->reverbSend : group.defaultReverbSend();
}

void AudioMixerSnapshot::TransitionTo(float seconds) { mixer_->Transition(*this, seconds); }

// --- the mixer ----------------------------------------------------------------------------

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::string masterGroupName) {
  // The constructor is private, which rules out make_shared. The mixer must be held by a
  // shared_ptr from the start, because Handle relies on shared_from_this.
  std::shared_ptr<AudioMixer> mixer(new AudioMixer());
  mixer->name_ = std::move(name);
  auto master = std::make_unique<AudioMixerGroup>();
  master->mixer_ = mixer.get();
  master->name_ = std::move(masterGroupName);
  master->defaultVolume_ = 0;
  master->index_ = 0;
  mixer->groups_.push_back(std::move(master));
  // from_ must have one entry for each group, at the same index. This one equals the master's
  // initial defaults.
  mixer->from_.push_back({0, kAudioSilenceDb});
  return mixer;
}

AudioMixer::~AudioMixer() = default;

// The returned pointer aliases: it points at the group but counts references to the mixer. The
// group itself belongs to groups_, whose unique_ptr elements keep its address stable as the list
// grows.
std::shared_ptr<AudioMixerGroup> AudioMixer::Handle(AudioMixerGroup* group) {
  // Shares the mixer's ownership, so a source holding its output group keeps the mixer.
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::masterGroup() { return Handle(groups_.front().get()); }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent,
                                                      float volumeDb, float reverbSendDb) {
  if (!parent || parent->mixer_ != this) throw std::invalid_argument("a group's parent must be a group of its mixer");
  auto group = std::make_unique<AudioMixerGroup>();
  group->mixer_ = this;
  group->parent_ = parent.get();
  group->name_ = std::move(name);
  group->defaultVolume_ = ClampDb(volumeDb);
  group->defaultReverbSend_ = ClampDb(reverbSendDb);
  // The index is the position the group is about to take in groups_, so it has to be read before
  // the push below.
  group->index_ = static_cast<int>(groups_.size());
  parent->children_.push_back(group.get());
  // Keeps from_ in step with groups_. A group added in the middle of a fade starts that fade from
  // its own defaults.
  from_.push_back({group->defaultVolume_, group->defaultReverbSend_});
  groups_.push_back(std::move(group));
  return Handle(groups_.back().get());
}

// Names are unique across the whole mixer, not per group, because SetFloat looks them up by name
// alone. One group may carry several parameters, and their values add up.
void AudioMixer::ExposeParameter(std::string name, const std::shared_ptr<AudioMixerGroup>& group, float defaultDb) {
  if (!group || group->mixer_ != this) throw std::invalid_argument("an exposed parameter needs a group of its mixer");
  for (auto& p : parameters_)
    if (p.name == name) throw std::invalid_argument("parameter " + name + " is already exposed");
  float value = ClampDb(defaultDb);
  parameters_.push_back({std::move(name), group->index_, value, value});
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name) {
  auto snapshot = std::make_unique<AudioMixerSnapshot>();
  snapshot->mixer_ = this;
  snapshot->name_ = std::move(name);
  snapshots_.push_back(std::move(snapshot));
  AudioMixerSnapshot* raw = snapshots_.back().get();
  if (!target_) target_ = raw;  // the first snapshot is where the mixer starts
  return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), raw);
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  for (auto& p : parameters_) {
    if (p.name != name) continue;
    p.value = ClampDb(value);
    return true;
  }
  return false;
}

// For an unknown name the caller's value is left untouched.
bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  for (auto& p : parameters_) {
    if (p.name != name) continue;
    value = p.value;
    return true;
  }
  return false;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  for (auto& p : parameters_) {
    if (p.name != name) continue;
    p.value = p.defaultValue;
    return true;
  }
  return false;
}

// Walks the tree depth first with its own stack and compares whole names, so "Mus" does not find
// "Master/Music". The wanted names must follow one another directly in the path.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) {
  auto wanted = SplitPath(subPath);
  std::vector<std::shared_ptr<AudioMixerGroup>> found;
  std::vector<AudioMixerGroup*> stack{groups_.front().get()};
  while (!stack.empty()) {
    AudioMixerGroup* g = stack.back();
    stack.pop_back();
    auto parts = SplitPath(g->path());
    bool match = wanted.empty() ||
                 std::search(parts.begin(), parts.end(), wanted.begin(), wanted.end()) != parts.end();
    if (match) found.push_back(Handle(g));
    // Pushed in reverse so that the first child is popped first: a master with children A (holding
    // A1) and B yields Master, A, A1, B.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
  }
  return found;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) {
  for (auto& s : snapshots_)
    if (s->name_ == name) return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s.get());
  return nullptr;
}

// In seconds, on the clock the update mode selects; 0 when there is no App.
double AudioMixer::Now() const {
  App* app = App::TryCurrent();
  if (!app) return 0;
  if (updateMode_ == AudioMixerUpdateMode::UnscaledTime) return app->clock().realMicros() * 1e-6;
  return app->clock().gameMicros() * 1e-6;
}

// The end point of the fade. Before any snapshot exists, this is the group's defaults.
AudioMixer::GroupState AudioMixer::Target(int group) const {
  const AudioMixerGroup& g = *groups_[static_cast<std::size_t>(group)];
  if (!target_) return {g.defaultVolume(), g.defaultReverbSend()};
  return {target_->GroupVolume(g), target_->GroupReverbSend(g)};
}

AudioMixer::GroupState AudioMixer::Current(int group) const {
  GroupState to = Target(group);
  // A zero duration means no fade is running, and returning here also avoids dividing by it.
  if (duration_ <= 0) return to;
  double t = (Now() - start_) / duration_;
  // Nothing resets a finished fade; it ends because the clock has passed its span.
  if (t >= 1) return to;
  const GroupState& from = from_[static_cast<std::size_t>(group)];
  if (t <= 0) return from;
  // Along a straight line in amplitude, not in decibels: a fade to silence is at about -6 dB
  // halfway and still heard until near its end, rather than gone a third of the way in.
  auto lerp = [t](float a, float b) {
    // Equal ends skip the trip through amplitude and back, so rounding cannot nudge a steady
    // value, such as one sitting exactly on the mute floor.
    if (a == b) return a;
    // From 0 dB to -20 dB the gains are 1 and 0.1; halfway that is 0.55, or about -5.2 dB, where a
    // line in decibels would give -10. The check below keeps a zero gain out of log10.
    double gain = DbToGain(a) + (DbToGain(b) - DbToGain(a)) * t;
    return gain <= 0 ? kAudioSilenceDb : std::max(kAudioSilenceDb, static_cast<float>(20.0 * std::log10(gain)));
  };
  return {lerp(from.volume, to.volume), lerp(from.reverbSend, to.reverbSend)};
}

bool AudioMixer::inTransition() const { return duration_ > 0 && Now() - start_ < duration_; }

void AudioMixer::Transition(const AudioMixerSnapshot& snapshot, float seconds) {
  // Must run before the target, start or duration change, since Current depends on them. It
  // freezes the present values, so a fade that interrupts another goes on from where that one
  // stood without a jump. Overwriting in place works because Current(i) reads only from_[i].
  for (std::size_t i = 0; i < groups_.size(); ++i) from_[i] = Current(static_cast<int>(i));
  target_ = &snapshot;
  bool knownClock = updateMode_ == AudioMixerUpdateMode::Normal || updateMode_ == AudioMixerUpdateMode::UnscaledTime;
  if (!knownClock && !unknownModeReported_) {
    unknownModeReported_ = true;  // bad stored data: worth one line, not one per fade
    Log::Error("unknown updateMode : " + ToString(updateMode_));
  }
  // Without a clock to run on, the snapshot applies at once rather than never.
  if (seconds <= 0 || !knownClock) {
    // With no duration Current returns the target straight away, and inTransition is false.
    duration_ = 0;
    return;
  }
  start_ = Now();
  duration_ = seconds;
}

float AudioMixer::GetGroupVolume(const AudioMixerGroup& group) const { return Current(group.index_).volume; }

float AudioMixer::GetGroupReverbSend(const AudioMixerGroup& group) const { return Current(group.index_).reverbSend; }

// Only ever sets muted, never clears it, so one flag can be carried up the whole chain of parents.
// The flag is needed beside the sum: parameters at -80 and +20 add up to -60, which alone would
// still be audible.
float AudioMixer::ParameterSum(int group, bool& muted) const {
  float sum = 0;
  for (auto& p : parameters_) {
    if (p.group != group) continue;
    if (p.value <= kAudioSilenceDb) muted = true;
    sum += p.value;
  }
  return sum;
}

// Adds decibels from the group up to the master, which multiplies the gains. A group at -6 with a
// parameter at -4 under a master at 0 comes to -10 dB, a factor of about 0.32.
float AudioMixer::GetGroupGain(const AudioMixerGroup& group) const {
  float db = 0;
  bool muted = false;
  for (const AudioMixerGroup* g = &group; g; g = g->parent_) {
    float volume = Current(g->index_).volume;
    if (volume <= kAudioSilenceDb) muted = true;
    db += volume + ParameterSum(g->index_, muted);
  }
  if (muted) return 0;
  // The sum may pass the range of one parameter; only the floor is silence.
  return db <= kAudioSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GetGroupReverbLevel(const AudioMixerGroup& group) const {
  // Each group on the way sends its own signal: the gain from the source to that group
  // (its volume and its parents') times its send.
  float level = 0;
  for (const AudioMixerGroup* g = &group; g; g = g->parent_) {
    float send = DbToGain(Current(g->index_).reverbSend);
    if (send > 0) level += send * GetGroupGain(*g);
  }
  // Divided by the group's own gain because AudioModule multiplies the result by a source gain
  // that already contains it. A lone master with gain 0.5 and a send factor of 0.25 gives 0.125 /
  // 0.5 = 0.25. A muted group returns 0 instead of dividing by zero.
  float gain = GetGroupGain(group);
  return gain > 0 ? level / gain : 0.0f;
}

// --- stored mixers ------------------------------------------------------------------------
//
// {
//   "updateMode": "Normal",                        // or "UnscaledTime", or a number
//   "master": {"name": "Master", "volume": 0, "reverbSend": -80,
//              "children": [{"name": "Music", "volume": 0}]},
//   "parameters": [{"name": "MasterVolume", "group": "Master", "value": 0},
//                  {"name": "Volume", "group": "Music"}],
//   "snapshots": [{"name": "Snapshot"},
//                 {"name": "Mute", "groups": {"Music": {"volume": -80}}},
//                 {"name": "Reverb", "groups": {"Master": {"reverbSend": -6}}}]
// }
//
// Groups are named by path ("Master/Music") or by name. The first snapshot is the start.

namespace {
// The fallback covers only a missing key; a value that is present but not a number, null included,
// throws.
float Number(const nlohmann::json& object, const char* key, float fallback) {
  if (!object.contains(key)) return fallback;
  const auto& v = object.at(key);
  if (!v.is_number()) throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
  return v.get<float>();
}

std::string Text(const nlohmann::json& object, const char* key) {
  if (!object.contains(key) || !object.at(key).is_string())
    throw std::invalid_argument(std::string("\"") + key + "\" must be a text");
  return object.at(key).get<std::string>();
}
}  // namespace

// When anything here throws, the half-built mixer is released with its shared_ptr and the caller
// gets none.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& description, std::string name) {
  if (!description.is_object()) throw std::invalid_argument("a mixer is a JSON object");
  nlohmann::json master = description.value("master", nlohmann::json::object());
  if (!master.is_object()) throw std::invalid_argument("\"master\" must be an object");
  auto mixer = Create(std::move(name), master.contains("name") ? Text(master, "name") : "Master");

  if (description.contains("updateMode")) {
    const auto& mode = description.at("updateMode");
    // Integers are taken unchecked, so an unknown mode survives loading and is reported by the
    // first transition.
    if (mode.is_number_integer()) mixer->updateMode_ = static_cast<AudioMixerUpdateMode>(mode.get<int>());
    else if (mode == "Normal") mixer->updateMode_ = AudioMixerUpdateMode::Normal;
    else if (mode == "UnscaledTime") mixer->updateMode_ = AudioMixerUpdateMode::UnscaledTime;
    else throw std::invalid_argument("unknown \"updateMode\"");
  }

  // Create has already made the master with fixed defaults, so they are overwritten here, along
  // with its entry in from_.
  auto* root = mixer->groups_.front().get();
  root->defaultVolume_ = ClampDb(Number(master, "volume", 0));
  root->defaultReverbSend_ = ClampDb(Number(master, "reverbSend", kAudioSilenceDb));
  mixer->from_[0] = {root->defaultVolume_, root->defaultReverbSend_};

  std::vector<std::pair<nlohmann::json, std::shared_ptr<AudioMixerGroup>>> pending{{master, mixer->masterGroup()}};
  while (!pending.empty()) {
    // Taken out of the list before the loop below appends to it, as growth would invalidate a
    // reference into it. The last entry is expanded first: for A (holding A1) and B (holding B1)
    // the indices run Master 0, A 1, B 2, B1 3, A1 4. Sibling order in children_ still follows the
    // description.
    auto [node, group] = std::move(pending.back());
    pending.pop_back();
    if (!node.contains("children")) continue;
    if (!node.at("children").is_array()) throw std::invalid_argument("\"children\" must be an array");
    for (const auto& child : node.at("children")) {
      if (!child.is_object()) throw std::invalid_argument("a group is a JSON object");
      auto made = mixer->AddGroup(Text(child, "name"), group, Number(child, "volume", 0),
                                  Number(child, "reverbSend", kAudioSilenceDb));
      pending.emplace_back(child, made);
    }
  }

  // Full paths are tried on every group before bare names, so a path match wins. Among groups
  // sharing a name, the one created first is taken.
  auto findGroup = [&](const std::string& ref) {
    for (auto& g : mixer->groups_)
      if (g->path() == ref) return mixer->Handle(g.get());
    for (auto& g : mixer->groups_)
      if (g->name() == ref) return mixer->Handle(g.get());
    throw std::invalid_argument("no group " + ref);
  };

  for (const auto& p : description.value("parameters", nlohmann::json::array())) {
    if (!p.is_object()) throw std::invalid_argument("a parameter is a JSON object");
    mixer->ExposeParameter(Text(p, "name"), findGroup(Text(p, "group")), Number(p, "value", 0));
  }
  for (const auto& s : description.value("snapshots", nlohmann::json::array())) {
    if (!s.is_object()) throw std::invalid_argument("a snapshot is a JSON object");
    auto snapshot = mixer->AddSnapshot(Text(s, "name"));
    // Kept in a named variable because items() only refers to the object, and a temporary would be
    // gone before the loop ran.
    const nlohmann::json groups = s.value("groups", nlohmann::json::object());
    if (!groups.is_object()) throw std::invalid_argument("\"groups\" must be an object");
    for (const auto& [ref, values] : groups.items()) {
      if (!values.is_object()) throw std::invalid_argument("snapshot values are a JSON object");
      auto group = findGroup(ref);
      // Values left out fall back to the group's own defaults, not to SetGroup's default argument.
      // A snapshot that gives only "reverbSend": -6 for a master stored at volume -3 keeps the -3.
      snapshot->SetGroup(*group, Number(values, "volume", group->defaultVolume()),
                         Number(values, "reverbSend", group->defaultReverbSend()));
    }
  }
  return mixer;
}

}  // namespace Engine
