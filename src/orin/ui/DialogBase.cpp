/*
 * The part of the dialogs that does not depend on the answer's type, kept out of the template.
 * Root and Window return node descriptions for the caller to combine and build, while SetText
 * fills a label once it exists.
 */
#include "orin/ui/DialogBase.h"

#include "engine/ui/Label.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TextFit.h"

namespace Orin {

namespace {
// The margin on one side between the panel's edge and its text; widths subtract it twice.
constexpr float Inset = Style::PanelPaddingX + Style::PanelOuterLine + Style::PanelGap;
constexpr float CaptionHeight = 60;
}  // namespace

Ui::Node DialogLayout::Root(const std::string& name) {
  // The chained calls return a reference to the temporary node, so the move spares a copy of the
  // whole tree.
  return std::move(Ui::Canvas(name, SystemScene::WindowSortOrder).Fill().Child(
      Ui::Image("Shade", Style::Shade).Fill().Raycast(true)));
}

Ui::Node DialogLayout::Window(Engine::Ref<Engine::GameObject>& window, Engine::Ref<Engine::Label>& caption,
                              Engine::Ref<Engine::Label>& message, Engine::Vector2 size, float messageBottom,
                              float messageHeight) {
  const float separatorY = -(Style::CaptionTop + CaptionHeight + Style::SeparatorBelowCaption);
  // Ties the literal in the header to the style values: the line sits midway between the caption's
  // bottom and the message's top. With a caption 60 high, the remaining 88 units are CaptionTop
  // plus twice SeparatorBelowCaption.
  static_assert(MessageTop == Style::CaptionTop + CaptionHeight + 2 * Style::SeparatorBelowCaption);
  Ui::Node text = Ui::Text("Message", "", Style::Body).Bind(message);
  if (messageHeight > 0) text.At(Ui::Anchor::Top, {0, -MessageTop}).Size(size.x - 2 * Inset, messageHeight);
  else text.Fill(Inset, messageBottom, Inset, MessageTop);
  return std::move(Ui::Panel("Window").At(Ui::Anchor::Center).Size(size).Bind(window).Children({
      Ui::Text("Caption", "", Style::Caption)
          .At(Ui::Anchor::Top, {0, -Style::CaptionTop})
          .Size(size.x - 2 * Inset, CaptionHeight)
          .Bind(caption),
      Ui::Image("Separator", Style::Gold).At(Ui::Anchor::Top, {0, separatorY}).Size(size.x - 2 * Inset, 1),
      text,
  }));
}

void DialogLayout::SetText(Engine::Label* label, HyphenationJpns::Ruler& ruler, const LocalizationKey& key,
                           const Style::TextStyle& style, int minimumSize) {
  if (!label) return;
  TextFit::SetText(*label, ruler, key.Localize(), style.size, minimumSize);
}

}  // namespace Orin
