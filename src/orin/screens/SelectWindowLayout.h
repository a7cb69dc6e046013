#pragma once
// What the recollection and album windows share: a full window whose panel is a vertical
// scroll view of equal cells in rows, with the caption above and the close button below.
#include <functional>

#include "engine/base/Object.h"
#include "orin/ui/Layout.h"

namespace Engine {
class Label;
class ScrollRect;
}  // namespace Engine

namespace Orin::Titles::SelectWindowLayout {

// The window's root with its panel. The panel object carries the scroll view; its content
// lays out the items `columns` to a row, each of cellSize.
Ui::Node Window(const std::string& name, Engine::Ref<Engine::Label>& caption, Engine::Ref<Engine::ScrollRect>& scrollRect,
                Engine::Vector2 cellSize, int columns, std::function<void()> onCanceled);

}  // namespace Orin::Titles::SelectWindowLayout
