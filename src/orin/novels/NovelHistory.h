#pragma once
// The story window's history: the lines read so far in this script, in story order, each
// with its speaker's name and its text with ruby in the face of the talk window, and a voice
// button for a voiced line that plays its clip again. It lies over the story, which hears
// none of the reader's input while it is open and waits with its automatic mode.
//
// It opens with the L key, the gamepad's left shoulder, the control row's history button or
// the wheel turned up at the first line, scrolls by wheel, drag, Page Up / Page Down, the
// arrows and the right stick, and closes with Cancel, the same key, a right click or its
// close button.
//
//   history->Open();          // lists what the story window has shown, scrolled to its line
//   history->entries()[0];    // the first line read
//
// A line's entry is built the first time the history shows it, in the story text language of
// that moment; a change of that language builds them again at the next opening.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "orin/input/KeyBind.h"
#include "orin/text/Ruler.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Orin {

class KeyNavigator;
class Novel;

class NovelHistory : public Engine::Component {
 public:
  // The measures of an entry.
  struct Metrics {
    static constexpr float NameWidth = 260;
    static constexpr float TextLeft = NameWidth + 40;
    static constexpr float TextWidth = 1160;
    static constexpr float Padding = 20;
    static constexpr float LineSpacing = 1.5f;
    static constexpr int RubyFontSize = 18;
    static constexpr float RubyPositionY = 4;
    static constexpr int NameFontSize = 30;
  };

  // Set in the window.
  Engine::Ref<Novel> novel;
  Engine::Ref<Engine::GameObject> window;  // the animated panel
  Engine::Ref<Engine::ScrollRect> scroll;
  Engine::Ref<Engine::RectTransform> content;
  Engine::Ref<Engine::Button> closeButton;

  struct Entry {
    int record = 0;
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Engine::Label> name;
    Engine::Ref<Engine::Label> message;
    Engine::Ref<Engine::Button> voiceButton;  // none for a line without a voice
    float height = 0;
  };

  // The history's layout, as the last child of the story window's root.
  static void Build(Engine::GameObject& root, Engine::Ref<Novel> novel);

  // Lists the lines the story window has shown and scrolls to the one it shows now.
  void Open();
  void Close();
  bool IsOpen() const;
  void OnClickedCloseButton() { Close(); }
  // Plays the line's voice again on the story window's voice channel.
  void OnClickedVoiceButton(int record);

  // The entries listed, top to bottom, while the history is open.
  const std::vector<Entry>& entries() const { return shown_; }
  // How far the list is scrolled: 1 at the top, 0 at the bottom.
  float ScrollPosition() const;
  void ScrollBy(float units);

 private:
  Entry MakeEntry(int record);
  Engine::Task<> Animate(bool open);

  HyphenationJpns::Ruler ruler_;
  std::map<int, Entry> built_;  // by record
  std::vector<Entry> shown_;
  int builtLanguage_ = -1;
  bool closing_ = false;
};

// On the history's root: the wheel anywhere over it scrolls the list, and a right click
// closes it; neither reaches the story beneath.
class NovelHistoryPointer : public Engine::Component, public Engine::IPointerClickHandler, public Engine::IScrollHandler {
 public:
  Engine::Ref<NovelHistory> history;
  void OnPointerClick(Engine::PointerEventData& e) override;
  void OnScroll(Engine::PointerEventData& e) override;
};

// Beside the history's key navigator, in front of it: Page Up / Page Down and the right stick
// scroll, up and down scroll where the highlight has nowhere further to go (the voice buttons
// are the only controls in the list), and the history key closes it.
class NovelHistoryKeys : public KeyBind {
 public:
  static constexpr float KeyStep = 160;
  static constexpr float StickSpeed = 1600;  // units a second, the stick pushed all the way
  Engine::Ref<NovelHistory> history;
  Engine::Ref<KeyNavigator> navigator;
  bool OnKeyDown(const std::string& key) override;
  bool OnAxis(const AxisPositions& axisPositions) override;
};

}  // namespace Orin
