/*
 * Builds the template for one entry of the recollection list: a button holding a picture, a title
 * line beneath it and a tag that starts hidden, bound to the Refs through which the list window
 * fills each copy.
 */
#include "orin/screens/SelectNovelItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/ui/Layout.h"

namespace Orin::Titles {

namespace {
// The picture sits inside the button's frame with the title under it.
constexpr float Inset = 10;
// The picture's lower edge is raised by Inset + TitleHeight, 74. In a 440 by 330 cell that leaves
// 420 by 246, enough for a 16:9 picture at full width, about 236 high.
constexpr float TitleHeight = 64;
}  // namespace

void SelectNovelItem::Build(Engine::GameObject& root) {
  auto* item = root.AddComponent<SelectNovelItem>();
  Style::TextStyle titleStyle = Style::ButtonText;
  titleStyle.size = 30;
  Style::TextStyle markStyle = Style::ButtonText;
  markStyle.size = 22;
  Ui::Button("Button", "")
      .Fill()
      .Bind(item->button)
      .Children({
          Ui::Image("Picture").Fill(Inset, Inset + TitleHeight, Inset, Inset).Bind(item->image).Then([](Engine::GameObject& o) {
            o.GetComponent<Engine::Image>()->SetPreserveAspect(true);
          }),
          Ui::Text("Title", "", titleStyle).At(Ui::Anchor::Bottom, {0, Inset}).Pivot({0.5f, 0}).Size(400, TitleHeight).Bind(item->title),
          Ui::Image("Mark", Style::GoldLight)
              .At(Ui::Anchor::TopLeft, {Inset + 6, -(Inset + 6)})
              .Size(190, 38)
              .Active(false)
              .Child(Ui::Text("Text", "", markStyle).Fill().Bind(item->mark)),
      })
      .ApplyTo(root);
  root.SetActive(false);
}

}  // namespace Orin::Titles
