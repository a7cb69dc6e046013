/*
 * Describes the window frame shared by the two list windows as a tree of Ui nodes. Window returns
 * just the description; the callbacks in it run when the caller applies it to an object. They
 * record the viewport and the content in a shared Parts, and the After step, which needs both,
 * then joins them into a scroll view and writes it to the caller's Ref.
 */
#include "orin/screens/SelectWindowLayout.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/ui/DialogBase.h"
#include "orin/ui/PhoneLayout.h"
#include "orin/screens/ScreenLayout.h"

namespace Orin::Titles::SelectWindowLayout {

namespace {
constexpr Engine::Vector2 WindowSize = Style::FullWindowSize;
// Distance of the close button from the panel's lower edge; ListBottom builds on it, so raising
// the button raises the list too.
constexpr float ButtonBottom = 56;
// On a phone the list stands further above the close button, so the button's tap region can
// reach a fingertip high between the two.
float ListBottom() { return ButtonBottom + Style::ButtonSize.y + Ui::ForScreen(32.0f, 56.0f); }
// Room around the cells, so the selection frame of an edge cell is not cut off.
constexpr float CellMargin = 24;
}  // namespace

// The node keeps the address of scrollRect and writes to it when it is applied, so that Ref must
// live until then. Both callers pass fields of a component and apply the node in the same
// statement.
Ui::Node Window(const std::string& name, Engine::Ref<Engine::Label>& caption, Engine::Ref<Engine::ScrollRect>& scrollRect,
                Engine::Vector2 cellSize, int columns, std::function<void()> onCanceled) {
  struct Parts {
    Engine::RectTransform* viewport = nullptr;
    Engine::RectTransform* content = nullptr;
  };
  auto parts = std::make_shared<Parts>();
  Engine::Ref<Engine::ScrollRect>* bindScroll = &scrollRect;
  return DialogLayout::Root(name).Child(
      Ui::Panel("Window").At(Ui::Anchor::Center).Size(WindowSize).Children({
          ScreenLayout::Caption("", WindowSize.x, &caption),
          Ui::Image("Viewport", Engine::Color::clear())
              .Fill(ScreenLayout::Inset, ListBottom(), ScreenLayout::Inset, ScreenLayout::ContentTop)
              .Raycast(true)
              .With<Engine::RectMask2D>()
              .Then([parts](Engine::GameObject& o) { parts->viewport = &Engine::RectTransform::Of(o); })
              .Child(Ui::Group("Content").Then([parts, cellSize, columns](Engine::GameObject& o) {
                // Pinned to the top of the viewport, as wide as it, as tall as its rows.
                auto& rect = Engine::RectTransform::Of(o);
                rect.SetAnchors({0, 1}, {1, 1});
                rect.SetPivot({0.5f, 1});
                rect.SetAnchoredPosition({0, 0});
                // With the anchors spread across the top edge, a width delta of 0 means the
                // viewport's width. The height of 0 is a start value that the ContentSizeFitter
                // replaces.
                rect.SetSizeDelta({0, 0});
                auto* grid = o.AddComponent<Engine::GridLayoutGroup>();
                grid->cellSize = cellSize;
                grid->spacing = {Style::ButtonGap, Style::ButtonGap};
                grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
                grid->constraintCount = columns;
                grid->SetChildAlignment(Engine::ChildAlignment::UpperCenter);
                grid->SetPadding({CellMargin, CellMargin, CellMargin, CellMargin});
                // The height follows the grid: 9 items in 4 columns make 3 rows, so 3 cell
                // heights, 2 gaps and 48 of padding.
                o.AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
                parts->content = &rect;
              })),
          ScreenLayout::Localized(Ui::Button("CloseButton", "", std::move(onCanceled))
                                      .At(Ui::Anchor::Bottom, {0, ButtonBottom})
                                      .With<CancelKeyButton>(),
                                  "Config.Close"),
      }).After([parts, bindScroll](Ui::Built& b) {
        *bindScroll = Engine::Ref<Engine::ScrollRect>(&ScreenLayout::VerticalScroll(b.object, parts->viewport, parts->content));
      }));
}

}  // namespace Orin::Titles::SelectWindowLayout
