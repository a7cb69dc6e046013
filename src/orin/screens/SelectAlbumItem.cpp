#include "orin/screens/SelectAlbumItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "orin/ui/Layout.h"

namespace Orin::Titles {

void SelectAlbumItem::Build(Engine::GameObject& root) {
  auto* item = root.AddComponent<SelectAlbumItem>();
  Ui::Button("Button", "")
      .Fill()
      .Bind(item->button)
      .Child(Ui::Image("Picture").Fill(8).Bind(item->image).Then([](Engine::GameObject& o) {
        o.GetComponent<Engine::Image>()->SetPreserveAspect(true);
      }))
      .ApplyTo(root);
  root.SetActive(false);
}

}  // namespace Orin::Titles
