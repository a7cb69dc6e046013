#pragma once
// The credits: a caption and a long text in a scroll view, above the settings window.
//
//   co_await CreditWindow::Instantiate(caption, text);   // ends once the window has gone
#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "orin/localization/LocalizationKey.h"

namespace Engine {
class GameObject;
class Label;
class ScrollRect;
}  // namespace Engine

namespace Orin {

class CreditWindow : public Engine::Component {
 public:
  static constexpr const char* WindowName = "CreditWindow";

  // Set in the window asset: the scroll view (its object is the animated panel), the
  // credits label and the caption.
  Engine::Ref<Engine::ScrollRect> window;
  Engine::Ref<Engine::Label> text;
  Engine::Ref<Engine::Label> caption;

  // Loads and shows the window; the task ends when it has been closed and destroyed. A window
  // that cannot be loaded fails the task and leaves everything else as it was.
  static Engine::Task<> Instantiate(LocalizationKey caption, LocalizationKey text);
  void OnCanceled();

  // The window asset "CreditWindow".
  static void Build(Engine::GameObject& root);

 protected:
  void Start() override;

 private:
  static Engine::Task<> Close(Engine::Ref<CreditWindow> self);
  bool closing = false;
};

}  // namespace Orin
