#pragma once
// Pieces of layout the settings and credits windows share: a caption with its separator at
// the top of a full window, labels that show a table key, and the slider and toggle of the
// game's style.
#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/ui/ScrollRect.h"
#include "orin/ui/Layout.h"

namespace Engine {
class Slider;
class Toggle;
}  // namespace Engine

namespace Orin::ScreenLayout {

// Space between a full window's edge and its contents: the padding inside the inlay.
constexpr float Inset = Style::PanelPaddingX + Style::PanelOuterLine + Style::PanelGap;
// Where the contents start below the window's top edge: under the caption and its line.
constexpr float ContentTop = 172;

// The caption (a table key) and the gold line under it, for a window of that width.
Ui::Node Caption(const std::string& key, float windowWidth, Engine::Ref<Engine::Label>* bind = nullptr);
// Makes the node's label (a text, or a button's caption) show the table key in the current
// language, and follow a change of language.
Ui::Node& Localized(Ui::Node& node, const std::string& key);
Ui::Node Localized(Ui::Node&& node, const std::string& key);
// A horizontal slider from minimum to maximum: a walnut track with a gold fill and an ivory
// handle. onChanged runs whenever its value changes and tells.
Ui::Node Slider(const std::string& name, Engine::Vector2 size, float minimum, float maximum,
                Engine::Ref<Engine::Slider>& bind, std::function<void()> onChanged);
// Makes the object a vertical scroll view of content inside viewport, moved by the wheel in
// steps of one entry's worth.
Engine::ScrollRect& VerticalScroll(Engine::GameObject& object, Engine::RectTransform* viewport,
                                   Engine::RectTransform* content);
// A square check box in a gold frame, ToggleSize a side (PhoneToggleSize in the phone's layout).
constexpr float ToggleSize = 40;
constexpr float PhoneToggleSize = 56;
Ui::Node Toggle(const std::string& name, Engine::Ref<Engine::Toggle>& bind, std::function<void()> onChanged);

}  // namespace Orin::ScreenLayout
