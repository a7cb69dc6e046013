#pragma once
// A headless app with one screen canvas, and boxes placed by their lower-left corner in canvas
// units, for the event-system and control tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace UiTest {

// A plain rectangle in its colour.
class Box : public Engine::Graphic {};

// Writes every pointer event it hears as "name:event".
class Recorder : public Engine::Component,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(Engine::PointerEventData&) override { Add("enter"); }
  void OnPointerExit(Engine::PointerEventData&) override { Add("exit"); }
  void OnPointerDown(Engine::PointerEventData&) override { Add("down"); }
  void OnPointerUp(Engine::PointerEventData&) override { Add("up"); }
  void OnPointerClick(Engine::PointerEventData& e) override {
    Add(e.button == Engine::PointerButton::Left ? "click" : "click-other");
  }

 private:
  void Add(const char* what) { log_->push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>* log_;
};

struct Ui {
  Testing::TestApp app;
  Engine::Scene* scene = nullptr;
  Engine::GameObject* canvasObject = nullptr;
  Engine::Canvas* canvas = nullptr;
  Testing::PointerInput pointer{*app};

  Ui() {
    scene = &app.LoadEmptyScene();
    canvasObject = NewCanvas("Canvas", 0);
    canvas = canvasObject->GetComponent<Engine::Canvas>();
  }

  Engine::GameObject* NewCanvas(const std::string& name, int sortingOrder) {
    auto* o = Engine::GameObject::CreateRoot(*scene, name);
    Engine::RectTransform::Of(*o);
    auto* c = o->AddComponent<Engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return o;
  }

  // A child rectangle at (x, y) with the size (w, h), lower-left corner, in canvas units.
  static Engine::GameObject* Rect(Engine::GameObject* parent, const std::string& name, float x, float y, float w,
                                  float h, bool graphic = true) {
    auto* o = parent->CreateChild(name);
    auto& rt = Engine::RectTransform::Of(*o);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({w, h});
    // Relative to the parent's lower-left corner.
    rt.SetAnchoredPosition({x, y});
    if (graphic) o->AddComponent<Box>();
    return o;
  }
  Engine::GameObject* Rect(const std::string& name, float x, float y, float w, float h, bool graphic = true) {
    return Rect(canvasObject, name, x, y, w, h, graphic);
  }
};

}  // namespace UiTest
