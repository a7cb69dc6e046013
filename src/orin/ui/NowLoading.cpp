/*
 * Polls the combined load progress each frame and shows or hides the bar's two images. The
 * component sits on the canvas object and only the images are switched off, so hiding the bar does
 * not stop Update.
 */
#include "orin/ui/NowLoading.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "orin/files/LoadingProgress.h"
#include "orin/ui/Layout.h"
#include "orin/ui/Style.h"

namespace Orin {

NowLoading& NowLoading::Build(Engine::GameObject& canvasObject) {
  auto* bar = canvasObject.AddComponent<NowLoading>();
  // The frame is 8 units larger than the fill both ways and offset by 4, which leaves a border of
  // 4 on each side.
  Ui::Build(canvasObject, Ui::Group("NowLoading").Children({
      Ui::Image("Frame", Style::WalnutDeep).At(Ui::Anchor::BottomRight, {-56, 48}).Size(488, 20).Bind(bar->frame),
      Ui::Image("Value", Style::Gold)
          .At(Ui::Anchor::BottomRight, {-60, 52})
          .Size(480, 12)
          .Then([](Engine::GameObject& object) {
            auto* image = object.GetComponent<Engine::Image>();
            // The fill amount set in Update uncovers the image from the left.
            image->SetType(Engine::Image::Type::Filled);
            image->SetFillMethod(Engine::Image::FillMethod::Horizontal);
            image->SetFillOrigin(static_cast<int>(Engine::Image::OriginHorizontal::Left));
          })
          .Bind(bar->value),
  }));
  bar->Show(false);
  return *bar;
}

bool NowLoading::Showing() const { return value && value->enabled(); }

void NowLoading::Show(bool shown) {
  if (value) value->SetEnabled(shown);
  if (frame) frame->SetEnabled(shown);
}

void NowLoading::Update() {
  const float progress = Files::LoadingProgress::Instance().GetProgress();
  if (progress == 1) {
    Show(false);
    // Cleared so that the next load starts its own delay.
    loading = false;
    return;
  }
  const double now = Engine::Time::realtimeSinceStartup();
  if (!loading) {
    loading = true;
    showedTime = now;
  }
  // For a load first seen at 10.0 seconds, the bar is still hidden at 10.4 and visible at 10.6.
  if (now - showedTime > ShowAfterSeconds) {
    Show(true);
    if (value) value->SetFillAmount(progress);
  } else {
    Show(false);
  }
}

}  // namespace Orin
