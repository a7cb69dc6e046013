#pragma once
// A canvas with a body label and a ruby label laid over it in the same local space (same
// anchors, pivot, size and position), both kinds, for the ruby and effect tests. Real fonts:
// tests skip when Noto Sans CJK is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfLabel.h"
#include "support/TestApp.h"

namespace Orin::TextTesting {

inline bool FontsInstalled() { return Engine::FontLibrary::Instance().available(); }

#define ORIN_REQUIRE_FONTS()                                                       \
  if (!::Orin::TextTesting::FontsInstalled()) {                                    \
    GTEST_SKIP() << "the Noto Sans CJK fonts (fonts-noto-cjk) are not installed"; \
  }

class EffectStage {
 public:
  Testing::TestApp app;
  Engine::GameObject* canvas = nullptr;

  EffectStage() {
    Engine::Scene& scene = app.LoadEmptyScene();
    canvas = Engine::GameObject::CreateRoot(scene, "Canvas");
    canvas->AddComponent<Engine::Canvas>();
  }

  // An object with a rectangle of that size, its pivot at the top left, placed at (x, y).
  Engine::GameObject* Place(const std::string& name, Engine::Vector2 size, Engine::Vector2 at = {100, 900}) {
    Engine::GameObject* o = canvas->CreateChild(name);
    auto& rt = Engine::RectTransform::Of(*o);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return o;
  }

  Engine::Label* PlainLabel(const std::string& name, float fontSize, Engine::Vector2 size = {1200, 300},
                            Engine::Vector2 at = {100, 900}) {
    auto* label = Place(name, size, at)->AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    return label;
  }

  // The ruby label: it neither wraps nor truncates and reads no tags.
  Engine::Label* PlainRubyLabel(const Engine::Label& body, float fontSize) {
    const auto& rt = body.rectTransform();
    Engine::Label* ruby = PlainLabel("Ruby", fontSize, rt.sizeDelta(), rt.anchoredPosition());
    ruby->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    ruby->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    ruby->SetRichText(false);
    return ruby;
  }

  Engine::SdfLabel* DistanceFieldLabel(const std::string& name, float fontSize, Engine::Vector2 size = {1200, 300},
                                       Engine::Vector2 at = {100, 900}) {
    auto* label = Place(name, size, at)->AddComponent<Engine::SdfLabel>();
    label->SetFontSize(fontSize);
    return label;
  }
};

// A quad's horizontal extent and vertical middle, read from a mesh's positions.
struct QuadBox {
  float minX = 0, maxX = 0, midY = 0;
  float width() const { return maxX - minX; }
  float midX() const { return (minX + maxX) / 2; }
};

template <class PositionAt>
QuadBox BoxOf(int quad, PositionAt&& position) {
  QuadBox b;
  b.minX = b.maxX = position(quad * 4).x;
  for (int k = 0; k < 4; ++k) {
    const Engine::Vector3 p = position(quad * 4 + k);
    b.minX = std::min(b.minX, p.x);
    b.maxX = std::max(b.maxX, p.x);
    b.midY += p.y / 4;
  }
  return b;
}

inline QuadBox BoxOf(const Engine::VertexHelper& mesh, int quad) {
  return BoxOf(quad, [&](int v) { return mesh.vertices()[static_cast<std::size_t>(v)].position; });
}
inline QuadBox BoxOf(const Engine::SdfMesh& mesh, int quad) {
  return BoxOf(quad, [&](int v) { return mesh.vertices[static_cast<std::size_t>(v)]; });
}

}  // namespace Orin::TextTesting
