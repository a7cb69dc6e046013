/*
 * Builds the template for one album cell: a button that fills it, the still inset by 8 within the
 * button, and a tag at the top left that starts hidden. The parts are bound to the component's
 * Refs, through which the album window fills each copy it makes.
 */
#include "orin/screens/SelectAlbumItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/ui/Layout.h"

namespace Orin::Titles {

void SelectAlbumItem::Build(Engine::GameObject& root) {
  auto* item = root.AddComponent<SelectAlbumItem>();
  Style::TextStyle markStyle = Style::ButtonText;
  markStyle.size = 18;
  Ui::Button("Button", "")
      .Fill()
      .Bind(item->button)
      .Children({
          Ui::Image("Picture").Fill(8).Bind(item->image).Then([](Engine::GameObject& o) {
            o.GetComponent<Engine::Image>()->SetPreserveAspect(true);
          }),
          Ui::Image("Mark", Style::GoldLight)
              .At(Ui::Anchor::TopLeft, {12, -12})
              .Size(150, 30)
              .Active(false)
              .Child(Ui::Text("Text", "", markStyle).Fill().Bind(item->mark)),
      })
      .ApplyTo(root);
  root.SetActive(false);
}

}  // namespace Orin::Titles
