#include "orin/input/SelectionHighlight.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Orin {

using Engine::Color;
using Engine::Vector2;

SelectionHighlight::Look SelectionHighlight::Selected() {
  // The interface's light gold (#E8CF8F), bright enough to read on the felt and on walnut.
  return {Color{0.910f, 0.812f, 0.561f, 1}, Color{0.910f, 0.812f, 0.561f, 0.30f}, 6, 8};
}

SelectionHighlight::Look SelectionHighlight::Target() {
  // Ivory (#F4ECD8), thinner and further out, so the two frames never read as one.
  return {Color{0.957f, 0.925f, 0.847f, 1}, Color{0.957f, 0.925f, 0.847f, 0.30f}, 4, 16};
}

namespace {

// Four bars along the inside edges of the parent's rectangle.
void AddBorder(Engine::GameObject& parent, const std::string& name, Color color, float thickness) {
  struct Edge {
    const char* suffix;
    Vector2 anchorMin, anchorMax, size;
  };
  const Edge edges[] = {
      {"Top", {0, 1}, {1, 1}, {0, thickness}},
      {"Bottom", {0, 0}, {1, 0}, {0, thickness}},
      {"Left", {0, 0}, {0, 1}, {thickness, 0}},
      {"Right", {1, 0}, {1, 1}, {thickness, 0}},
  };
  for (const auto& e : edges) {
    Engine::GameObject* bar = parent.CreateChild(name + e.suffix);
    auto& rt = Engine::RectTransform::Of(*bar);
    rt.SetAnchors(e.anchorMin, e.anchorMax);
    rt.SetPivot({e.anchorMin.x == 1 ? 1.0f : 0.0f, e.anchorMin.y == 1 ? 1.0f : 0.0f});
    rt.SetSizeDelta(e.size);
    rt.SetAnchoredPosition({0, 0});
    auto* image = bar->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->raycastTarget = false;
  }
}

}  // namespace

SelectionHighlight& SelectionHighlight::Create(Engine::GameObject& parent, const Look& look) {
  Engine::GameObject* object = parent.CreateChild("SelectionHighlight");
  auto& rt = Engine::RectTransform::Of(*object);
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetPivot({0.5f, 0.5f});
  // The glow first (outside, wider and faint), then the sharp border inside it.
  Engine::GameObject* glow = object->CreateChild("Glow");
  auto& glowRect = Engine::RectTransform::Of(*glow);
  glowRect.StretchToParent();
  glowRect.SetOffsetMin({-look.thickness, -look.thickness});
  glowRect.SetOffsetMax({look.thickness, look.thickness});
  AddBorder(*glow, "Glow", look.glow, look.thickness * 2);
  AddBorder(*object, "Edge", look.color, look.thickness);
  auto* highlight = object->AddComponent<SelectionHighlight>();
  highlight->margin_ = look.margin + look.thickness;
  object->SetActive(false);
  return *highlight;
}

void SelectionHighlight::Follow(Engine::RectTransform* target) {
  target_ = target;
  const bool show = IsShown();
  if (gameObject().activeSelf() != show) gameObject().SetActive(show);
  if (show) Place();
}

bool SelectionHighlight::IsShown() const {
  Engine::RectTransform* t = target_.Get();
  return t && t->gameObject().activeInHierarchy();
}

void SelectionHighlight::LateUpdate() {
  if (!IsShown()) {
    gameObject().SetActive(false);
    return;
  }
  Place();
}

void SelectionHighlight::Place() {
  Engine::RectTransform* t = target_.Get();
  if (!t) return;
  // Corners in world units, brought into our parent's space, so a window that scales while
  // it opens carries the frame along.
  auto corners = t->GetWorldCorners();
  auto& self = Engine::RectTransform::Of(gameObject());
  Engine::Transform* parent = transform().parent();
  Engine::Vector3 a = parent ? parent->InverseTransformPoint(corners[0]) : corners[0];
  Engine::Vector3 b = parent ? parent->InverseTransformPoint(corners[2]) : corners[2];
  const Vector2 size{std::abs(b.x - a.x) + 2 * margin_, std::abs(b.y - a.y) + 2 * margin_};
  self.SetSizeDelta(size);
  transform().SetPosition(t->transform().TransformPoint(Engine::Vector3(
      (t->rect().xMin() + t->rect().xMax()) / 2, (t->rect().yMin() + t->rect().yMax()) / 2, 0)));
  // Always on top of the siblings it frames.
  if (parent && transform().GetSiblingIndex() != parent->childCount() - 1) transform().SetAsLastSibling();
}

}  // namespace Orin
