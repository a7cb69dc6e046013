#pragma once
// The story window: plays one script from its first command to its last, a click (or the
// automatic mode) at a time, lets the reader jump back to earlier lines or to any line with
// the slider, and closes itself at the end.
//
//   Engine::Ref<Novel> novel = co_await Novel::Instantiate();
//   co_await novel->Show(script, false);   // ends once the window has closed
//
// One consuming loop at a time: a click, the automatic-mode button or the skip key start the
// loop only when none runs; a running loop reads the automatic mode and the skip key at every
// line by itself, so turning the mode on while a line types needs no second loop.
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/base/Object.h"
#include "orin/novels/CompiledScript.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
}  // namespace Engine

namespace Orin {

class AdventureTalkSystem;
class LocalFade;
class NovelHistory;
class SoundPlayer;

namespace Novels {
class Script;
}

class Novel : public Engine::Component {
 public:
  static constexpr const char* AssetName = "Novel";
  // While the skip key is held, a line stays this long of real time.
  static constexpr float SkipSecondsPerLine = 0.05f;

  // Set in the window.
  Engine::Ref<Engine::Slider> slider;
  Engine::Ref<AdventureTalkSystem> talkSystem;
  Engine::Ref<Engine::Image> talker;
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::Image> still;
  Engine::Ref<Engine::CanvasGroup> ui;
  Engine::Ref<Engine::GameObject> showUIButton;
  Engine::Ref<Engine::Button> quitButton;
  Engine::Ref<LocalFade> white;
  Engine::Ref<SoundPlayer> voiceManager;
  Engine::Ref<SoundPlayer> soundManager;
  Engine::Ref<Engine::Button> suspendAutoButton;
  Engine::Ref<Engine::Image> autoPlayGauge;
  // The lines read so far, over the story (L, the left shoulder, the row's button).
  Engine::Ref<NovelHistory> history;

  int index = 0;
  Novels::CompiledScript compiledScript;
  std::optional<Engine::CompletionSource<>> completion;
  bool autoMode = false;
  // The script's stored name, under which its lines are marked as read (none: nothing is
  // remembered). Show(script) takes it from the script.
  std::string scriptName;

  // A new story window at the top of the scene, clicks held back while it loads.
  static Engine::Task<Engine::Ref<Novel>> Instantiate();
  // The window asset's layout.
  static void BuildTemplate(Engine::GameObject& root);

  // Plays the script; ends when the window has closed. A window plays one script.
  Engine::Task<> Show(const Novels::Script& script, bool showQuitButton);
  Engine::Task<> Show(Novels::CompiledScript script, bool showQuitButton);

  // Bound to the window's controls.
  void OnClickedScreen();
  void OnClickedAutoButton();
  void OnClickedSuspendAutoButton();
  void OnClickedRevertButton();
  void OnSliderValueChanged(float value);
  void OnClickedHideUIButton();
  void OnClickedShowUIButton();
  void OnClickedQuitButton();
  void OnClickedConfigButton();
  void OnClickedHistoryButton();

  // The reader's keys, wheel and right button (NovelInput). Advance takes the path a click
  // takes: finishing a typing line, bringing the hidden interface back, or going on.
  void OnAdvance();
  void OnToggleUI();
  void OnToggleAuto();
  // The skip key went down or up. While it is held, lines show whole and go on every 50 ms.
  void SetSkipping(bool held);

  // The records of the lines shown so far (read on to, reached by seeking or going back), in
  // story order, and the record of the line on screen now (-1 before the first).
  std::vector<int> ShownRecords() const;
  int CurrentRecord() const { return current_; }
  bool HistoryOpen() const;

  bool Consuming() const { return consuming_; }
  bool Skipping() const;
  bool UIHidden() const;

 protected:
  void OnDestroy() override;

 private:
  void StartConsume();
  Engine::Task<> Consume();
  // Waits out a line that began at `start` (real time) in automatic mode or while skipping;
  // returns at once otherwise, or once the wait is over.
  Engine::Task<> Linger(double start, float autoPlayDuration);
  Novels::Context MakeContext() const;
  void Close();

  // The story waits while the history lies over it.
  Engine::Task<> WaitForHistory();
  void Shown(int record);

  std::vector<int> recordAt_;  // per command position: its record number, or -1
  std::vector<bool> shown_;    // per record
  int current_ = -1;
  bool consuming_ = false;
  bool skipping_ = false;
  bool closed_ = false;
};

}  // namespace Orin
