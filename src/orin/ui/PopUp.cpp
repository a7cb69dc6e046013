#include "orin/ui/PopUp.h"

#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "orin/tweens/Tween.h"
#include "orin/ui/Layout.h"
#include "orin/ui/Style.h"

namespace Orin {

namespace {

constexpr Engine::Vector2 NoticeSize{760, 96};
// From the top edge of the screen down to the notice's top edge, once it has slid in.
constexpr float NoticeMargin = 32;

}  // namespace

PopUp* PopUp::Instance() { return Engine::InstanceSlot<PopUp>::Get(); }

void PopUp::OnEnable() { Engine::InstanceSlot<PopUp>::Register(this); }

void PopUp::OnDisable() { Engine::InstanceSlot<PopUp>::Unregister(this); }

PopUp& PopUp::Build(Engine::GameObject& canvasObject) {
  // Letterbox bars would show a notice waiting above the screen: clip to the canvas.
  canvasObject.AddComponent<Engine::RectMask2D>();
  auto* host = canvasObject.AddComponent<PopUp>();
  // A line along the top edge: its pivot is local Y 0, where a notice sits just out of sight.
  Engine::GameObject* strip = Ui::Build(canvasObject, Ui::Node("PopUps").At(Ui::Anchor::Top).Size(0, 0).Pivot({0.5f, 0.5f}));
  host->templateParent = Engine::Ref<Engine::GameObject>(strip);
  host->popupTemplate = [](Engine::GameObject& root) {
    // Anchored at the strip's pivot with its own pivot at the bottom, so the local Y is the
    // distance of its lower edge below the top of the screen.
    Ui::Panel("PopUp")
        .At(Ui::Anchor::Center, {0, -(NoticeSize.y + NoticeMargin)})
        .Pivot({0.5f, 0})
        .Size(NoticeSize)
        .Raycast(false)
        .Then([](Engine::GameObject& o) {
          // A notice never takes a click meant for what lies under it.
          for (auto* graphic : o.GetComponentsInChildren<Engine::Graphic>(true)) graphic->raycastTarget = false;
        })
        .Child(Ui::Text("Message", "", Style::Hint).Fill(24, 8, 24, 8))
        .ApplyTo(root);
  };
  return *host;
}

Engine::GameObject* PopUp::Create(const LocalizationKey& message) {
  PopUp* host = Instance();
  if (!host || !host->popupTemplate) {
    Engine::Log::Warning("no pop-up host for: " + message.Localize());
    return nullptr;
  }
  Engine::GameObject* parent = host->templateParent.Get();
  if (!parent) parent = &host->gameObject();
  // Built inactive so that nothing of it wakes before the text is in.
  Engine::GameObject* copy = Engine::GameObject::Instantiate(
      [&host](Engine::GameObject& root) {
        host->popupTemplate(root);
        root.SetActive(false);
      },
      parent, "PopUp");
  if (auto* label = copy->GetComponentInChildren<Engine::Label>(true)) label->SetText(message.Localize());
  copy->SetActive(true);
  copy->StartTask(Move(*copy)).Forget();
  return copy;
}

Engine::Task<> PopUp::Move(Engine::GameObject& copy) {
  Engine::RectTransform::Of(copy).anchoredPosition();  // settles the place under its new parent
  const float placedY = copy.transform().localPosition().y;
  Engine::GameObject* target = &copy;
  // Bound to the copy: if it goes early (its scene unloads), this stops where it waits.
  auto in = Tween::Move(target, ShowSeconds, false)->FromY(0)->ToY(placedY)->Local(true);
  {
    auto shown = in->FinishTask();
    co_await shown;
  }
  {
    auto stay = Engine::DelaySeconds(StaySeconds);
    co_await stay;
  }
  auto out = Tween::Move(target, HideSeconds, false)->FromY(target->transform().localPosition().y)->ToY(0)->Local(true);
  {
    auto hidden = out->FinishTask();
    co_await hidden;
  }
  Engine::Object::Destroy(target);
}

}  // namespace Orin
