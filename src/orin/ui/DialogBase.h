#pragma once
// What the three ready-made dialogs share: the animated panel, the caption and message
// labels, the one answer they wait for, and their look (docs/style.md).
//
// A dialog that goes away unanswered (its scene unloaded under it) cancels its answer, so
// its caller is never left waiting.
#include <optional>
#include <type_traits>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/text/Ruler.h"
#include "orin/ui/Layout.h"
#include "orin/ui/UIUtil.h"

namespace Engine {
class Label;
}

namespace Orin {

class DialogLayout {
 public:
  // The dialog's root: a canvas above the scenes with a shade that keeps clicks off them.
  static Ui::Node Root(const std::string& name);
  // Where the message starts, below the panel's top edge: under the caption and its line.
  static constexpr float MessageTop = 148;
  // The panel with its caption, separator and message, bound to the given fields. The
  // message spans the panel down to `messageBottom` (canvas units above the panel's bottom),
  // or, given a height, keeps that height under the caption however tall the panel grows.
  static Ui::Node Window(Engine::Ref<Engine::GameObject>& window, Engine::Ref<Engine::Label>& caption,
                         Engine::Ref<Engine::Label>& message, Engine::Vector2 size, float messageBottom,
                         float messageHeight = 0);
  // Sets a label's text so that it stays inside the label.
  static void SetText(Engine::Label* label, HyphenationJpns::Ruler& ruler, const LocalizationKey& key,
                      const Style::TextStyle& style, int minimumSize);
};

template <class R>
class DialogBase : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> window;
  Engine::Ref<Engine::Label> caption;
  Engine::Ref<Engine::Label> message;

 protected:
  // Makes the answer's source and fills in the caption and the message.
  Engine::CompletionSource<R> Begin(const LocalizationKey& captionKey, const LocalizationKey& messageKey) {
    completion.emplace();
    DialogLayout::SetText(caption.Get(), ruler, captionKey, Style::Caption, Style::Body.size);
    DialogLayout::SetText(message.Get(), ruler, messageKey, Style::Body, Style::BodyMinimumSize);
    return *completion;
  }

  // Opens the window, then waits for the answer. Takes only values: the dialog may be gone by
  // the time the answer comes.
  static Engine::Task<R> OpenAndWait(Engine::Ref<Engine::GameObject> panel, Engine::CompletionSource<R> answer) {
    co_await UIUtil::OpenWindow(panel);
    if constexpr (std::is_void_v<R>) co_await answer.Task();
    else co_return co_await answer.Task();
  }

  void OnDestroy() override {
    if (completion) completion->TrySetCanceled();
  }

  std::optional<Engine::CompletionSource<R>> completion;
  HyphenationJpns::Ruler ruler;
};

}  // namespace Orin
