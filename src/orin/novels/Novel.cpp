#include "orin/novels/Novel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "orin/input/KeyNames.h"
#include "orin/input/KeyObserver.h"
#include "orin/novels/AdventureTalkSystem.h"
#include "orin/novels/NovelHistory.h"
#include "orin/novels/ReadLines.h"
#include "orin/novels/Script.h"
#include "orin/novels/Setting.h"
#include "orin/novels/PlaySound.h"
#include "orin/sound/MusicManager.h"
#include "orin/sound/SoundPlayer.h"
#include "orin/ui/LocalFade.h"
#include "orin/ui/Fade.h"
#include "orin/ui/TopModal.h"
#include "orin/ui/UIUtil.h"

namespace Orin {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

void SetShown(Engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The settings window opens at the top of the scene, beside the story window rather than in
// it, and runs and closes by itself.
Engine::Task<> OpenConfigView() {
  TopModal::Handler hold = TopModal::Hold();
  auto factory = Novels::Setting::configViewFactory;
  if (!factory) co_return;
  std::shared_ptr<Engine::Template> view = co_await factory();
  if (!view) {
    Engine::Log::Warning("ConfigView is missing");
    co_return;
  }
  view->Instantiate(nullptr);
}

}  // namespace

Engine::Task<Engine::Ref<Novel>> Novel::Instantiate() { return UIUtil::InstantiateWindow<Novel>(AssetName); }

Engine::Task<> Novel::Show(const Novels::Script& script, bool showQuitButton) {
  scriptName = script.name;
  return Show(script.Compile(), showQuitButton);
}

Engine::Task<> Novel::Show(Novels::CompiledScript script, bool showQuitButton) {
  if (completion) throw std::logic_error("a story window plays one script");
  if (Engine::Button* quit = quitButton.Get()) quit->gameObject().SetActive(showQuitButton);
  completion.emplace();
  compiledScript = std::move(script);

  const auto& records = compiledScript.records();
  shown_.assign(records.size(), false);
  recordAt_.assign(compiledScript.commands().size(), -1);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const int position = records[r].index;
    if (position >= 0 && position < static_cast<int>(recordAt_.size())) recordAt_[static_cast<std::size_t>(position)] = static_cast<int>(r);
  }
  if (Engine::Slider* s = slider.Get()) {
    s->SetWholeNumbers(true);
    s->SetMinValue(0);
    s->SetMaxValue(static_cast<float>(std::max<std::size_t>(records.size(), 1) - 1));
    s->SetValueWithoutNotify(0);
  }

  StartConsume();
  return completion->Task();
}

void Novel::StartConsume() {
  // The one-loop rule: a start while a loop runs is ignored; that loop reads the automatic
  // mode and the skip key at every line, so it carries on by itself when either is turned on.
  if (consuming_ || closed_ || !completion) return;
  StartTask(Consume()).Forget();
}

Engine::Task<> Novel::Consume() {
  consuming_ = true;
  // Cleared on every way out: the end of a line, a failing command, or the window going.
  struct Running {
    Engine::Ref<Novel> self;
    ~Running() {
      if (Novel* novel = self.Get()) novel->consuming_ = false;
    }
  } running{Engine::Ref<Novel>(this)};

  const std::vector<Novels::CommandPtr>& commands = compiledScript.commands();
  while (index < static_cast<int>(commands.size())) {
    co_await WaitForHistory();
    if (closed_) co_return;
    const int record = recordAt_[static_cast<std::size_t>(index)];
    if (record >= 0) {
      Shown(record);
      if (Engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(record));
      // Skipping stops at a line never read (unless the settings say otherwise) and at the
      // scene's last line, which waits for the reader: the next scene or the battle then
      // starts as it would, and skipping needs a new press.
      const bool last = record + 1 == static_cast<int>(compiledScript.records().size());
      const bool unread = !scriptName.empty() && !Novels::ReadLines::IsRead(scriptName, record);
      if (skipping_ && (last || (unread && !Novels::Setting::skipUnread))) skipping_ = false;
      Novels::ReadLines::Mark(scriptName, record);
    }
    Novels::CommandPtr command = commands[static_cast<std::size_t>(index)];
    ++index;
    Engine::Task<> task = command->Execute(MakeContext());
    auto line = std::dynamic_pointer_cast<Novels::ISeekableCommand>(command);
    if (!line) {
      co_await task;
      if (closed_) co_return;
      continue;
    }
    // The wait counts from the start of the line and overlaps its typing; the story goes on
    // once both are over. The mode turned on while the line types still waits out the rest.
    const double start = Engine::Time::realtimeSinceStartup();
    const float duration = line->AutoPlayDuration();
    co_await Linger(start, duration);
    if (closed_) co_return;
    co_await task;
    if (closed_) co_return;
    if (!autoMode && !Skipping()) co_return;  // the next click goes on
    co_await Linger(start, duration);
    if (closed_) co_return;
  }
  Close();
}

Engine::Task<> Novel::Linger(double start, float autoPlayDuration) {
  if (!autoMode && !Skipping()) co_return;
  const float wait = autoPlayDuration + Lerp(6, 0.5f, Novels::Setting::normalizedAutoPlaySpeed);
  double paused = 0;  // while the history was open: the wait holds still
  for (;;) {
    if (HistoryOpen()) {
      const double before = Engine::Time::realtimeSinceStartup();
      co_await Engine::NextFrame();
      if (closed_) co_return;
      paused += Engine::Time::realtimeSinceStartup() - before;
      continue;
    }
    const double elapsed = Engine::Time::realtimeSinceStartup() - start - paused;
    Engine::Image* gauge = autoPlayGauge.Get();
    if (Skipping()) {
      if (gauge) gauge->gameObject().SetActive(false);
      if (AdventureTalkSystem* t = talkSystem.Get()) t->OnClickedScreen();
      if (elapsed >= SkipSecondsPerLine) break;
    } else if (autoMode) {
      const float t = std::clamp(static_cast<float>(elapsed / wait), 0.0f, 1.0f);
      if (gauge) {
        gauge->gameObject().SetActive(true);
        gauge->SetFillAmount(1 - t);
      }
      if (t >= 1) break;
    } else {
      break;  // the mode was turned off: the wait ends at once
    }
    co_await Engine::NextFrame();
    if (closed_) co_return;
  }
  if (Engine::Image* g = autoPlayGauge.Get()) g->gameObject().SetActive(false);
}

Novels::Context Novel::MakeContext() const {
  return Novels::Context(talkSystem.Get(), talker, still, background, white, voiceManager, soundManager);
}

void Novel::Close() {
  if (closed_) return;
  closed_ = true;
  Engine::Object::Destroy(&gameObject());
  if (completion) completion->TrySetResult();
}

void Novel::OnDestroy() {
  // Closed with its scene rather than by itself: the caller's task still ends.
  closed_ = true;
  if (completion) completion->TrySetResult();
}

void Novel::OnClickedScreen() { StartConsume(); }

void Novel::OnClickedAutoButton() {
  autoMode = true;
  if (Engine::Button* b = suspendAutoButton.Get()) b->gameObject().SetActive(true);
  StartConsume();
}

void Novel::OnClickedSuspendAutoButton() {
  if (Engine::Button* b = suspendAutoButton.Get()) b->gameObject().SetActive(false);
  autoMode = false;
}

void Novel::OnClickedRevertButton() {
  Engine::Slider* s = slider.Get();
  if (!s) return;
  s->SetValue(std::clamp(s->value() - 1, s->minValue(), s->maxValue()));
}

void Novel::OnSliderValueChanged(float value) {
  const auto& records = compiledScript.records();
  if (records.empty() || closed_) return;
  // Halves go to the even neighbour.
  const int r = std::clamp(static_cast<int>(std::nearbyint(value)), 0, static_cast<int>(records.size()) - 1);
  const Novels::CompiledScript::Record& record = records[static_cast<std::size_t>(r)];
  Novels::Context context = MakeContext();
  context.SetStill(record.state.still());
  if (SoundPlayer* sounds = soundManager.Get()) {
    const auto& loop = record.state.sound();
    if (!loop) {
      sounds->StopAll();
    } else if (!sounds->IsPlaying(loop)) {
      sounds->StopAll();
      sounds->Play(loop, true, std::string(Novels::PlaySound::LoopChannel));
    }
  }
  if (MusicManager* music = MusicManager::Instance()) {
    if (record.state.music()) music->Play(record.state.music(), 1);
    else music->Stop();
  }
  if (record.command) record.command->OnSeek(context);
  index = record.index + 1;
  Shown(r);
  // A line is read on a visible screen: back to one from a fade-out (the scene's last, say),
  // the screen comes back, or the reader would wait in the dark for a click.
  if (Fade* fade = Fade::Instance(); fade && fade->Alpha() > 0) fade->FadeIn(FadeBase::FadeInDuration).Forget();
}

void Novel::Shown(int record) {
  if (record < 0 || record >= static_cast<int>(shown_.size())) return;
  shown_[static_cast<std::size_t>(record)] = true;
  current_ = record;
}

std::vector<int> Novel::ShownRecords() const {
  std::vector<int> records;
  for (std::size_t r = 0; r < shown_.size(); ++r)
    if (shown_[r]) records.push_back(static_cast<int>(r));
  return records;
}

bool Novel::HistoryOpen() const {
  const NovelHistory* h = history.Get();
  return h && h->IsOpen();
}

Engine::Task<> Novel::WaitForHistory() {
  while (HistoryOpen() && !closed_) co_await Engine::NextFrame();
}

void Novel::OnClickedHistoryButton() {
  NovelHistory* h = history.Get();
  if (!h || closed_ || current_ < 0) return;
  // Skipping ends here: reading back is the opposite wish, and it takes a new press after.
  skipping_ = false;
  h->Open();
}

void Novel::OnClickedHideUIButton() {
  if (Engine::CanvasGroup* group = ui.Get()) group->SetAlpha(0);
  SetShown(showUIButton.Get(), true);
}

void Novel::OnClickedShowUIButton() {
  if (Engine::CanvasGroup* group = ui.Get()) group->SetAlpha(1);
  SetShown(showUIButton.Get(), false);
}

void Novel::OnClickedQuitButton() { Close(); }

void Novel::OnClickedConfigButton() { StartTask(OpenConfigView()).Forget(); }

bool Novel::UIHidden() const {
  const Engine::GameObject* button = showUIButton.Get();
  return button && button->activeSelf();
}

bool Novel::Skipping() const {
  if (!skipping_) return false;
  // Read the key itself as well: a release that the input blocker swallowed (during a flash)
  // must not leave the story skipping. The trigger is an axis: pulled past half way is held.
  const KeyObserver* keys = KeyObserver::Instance();
  return !keys || keys->GetButton(KeyNames::Skip) || keys->axisPositions().Get(KeyNames::Skip) >= 0.5f;
}

void Novel::OnAdvance() {
  if (UIHidden()) {
    OnClickedShowUIButton();
    return;
  }
  if (AdventureTalkSystem* t = talkSystem.Get(); t && t->Typing()) {
    t->OnClickedScreen();
    return;
  }
  OnClickedScreen();
}

void Novel::OnToggleUI() {
  if (UIHidden()) OnClickedShowUIButton();
  else OnClickedHideUIButton();
}

void Novel::OnToggleAuto() {
  if (autoMode) OnClickedSuspendAutoButton();
  else OnClickedAutoButton();
}

void Novel::SetSkipping(bool held) {
  skipping_ = held;
  if (!held) return;
  if (AdventureTalkSystem* t = talkSystem.Get()) t->OnClickedScreen();
  StartConsume();
}

}  // namespace Orin
