/*
 * Turns a tree of nodes into live objects. The chained setters only record: placement goes into
 * fields, and work on the object is queued as steps in three lists. Build and BuildRoot create the
 * object and pass it to ApplyTo, which places it, runs the steps and builds the children through
 * Build again. The factories queue the steps that add components and report the main graphic and
 * label in a Built, which the later steps read.
 */
#include "orin/ui/Layout.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/ui/ButtonColorTintSync.h"
#include "orin/ui/ButtonPressedScale.h"
#include "orin/ui/ButtonSound.h"
#include "orin/ui/RaycastBlocker.h"

namespace Orin::Ui {

using Engine::GameObject;
using Engine::Vector2;

namespace {

Vector2 AnchorPoint(Anchor anchor) {
  switch (anchor) {
    case Anchor::BottomLeft: return {0, 0};
    case Anchor::Bottom: return {0.5f, 0};
    case Anchor::BottomRight: return {1, 0};
    case Anchor::Left: return {0, 0.5f};
    case Anchor::Center: return {0.5f, 0.5f};
    case Anchor::Right: return {1, 0.5f};
    case Anchor::TopLeft: return {0, 1};
    case Anchor::Top: return {0.5f, 1};
    case Anchor::TopRight: return {1, 1};
  }
  return {0.5f, 0.5f};
}

// A child image spanning its parent less an inset, drawn but never hit.
Engine::Image* Inlay(GameObject& parent, const std::string& name, float inset, Engine::Color color) {
  GameObject* object = parent.CreateChild(name);
  auto& rt = Engine::RectTransform::Of(*object);
  rt.StretchToParent();
  rt.SetOffsetMin({inset, inset});
  // The upper offset is counted from the parent's upper-right corner, so it must be negative to
  // move inward: an inset of 5 in a parent 100 wide leaves 90.
  rt.SetOffsetMax({-inset, -inset});
  auto* image = object->AddComponent<Engine::Image>();
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

// Overwrites the pivot, as do the other At and Fill, so a custom Pivot has to be set after them in
// the chain.
Node& Node::At(Vector2 point) {
  placement_.fill = false;
  placement_.anchorMin = placement_.anchorMax = {0, 0};
  placement_.pivot = {0.5f, 0.5f};
  placement_.position = point;
  return *this;
}

Node& Node::At(Anchor anchor, Vector2 offset) {
  placement_.fill = false;
  // With one point for anchors and pivot, an offset of {-20, -10} at TopRight puts the node's
  // top-right corner 20 left of and 10 below the parent's.
  placement_.anchorMin = placement_.anchorMax = placement_.pivot = AnchorPoint(anchor);
  placement_.position = offset;
  return *this;
}

Node& Node::Size(Vector2 size) {
  placement_.size = size;
  return *this;
}

// All four insets count inward when positive. Fill(48, 160, 48, 120) in a parent of 1000 by 600
// leaves 904 by 320. The size and position fields are not used while fill is set.
Node& Node::Fill(float left, float bottom, float right, float top) {
  placement_.fill = true;
  placement_.anchorMin = {0, 0};
  placement_.anchorMax = {1, 1};
  placement_.pivot = {0.5f, 0.5f};
  placement_.left = left;
  placement_.bottom = bottom;
  placement_.right = right;
  placement_.top = top;
  return *this;
}

Node& Node::Pivot(Vector2 pivot) {
  placement_.pivot = pivot;
  return *this;
}

// Queued rather than applied, because the graphic doesn't exist until the node is built. Steps run
// in the order of the calls, so the last colour wins; a node without a main graphic ignores it.
Node& Node::Color(Engine::Color color) {
  looks_.push_back([color](Built& b) {
    if (b.graphic) b.graphic->SetColor(color);
  });
  return *this;
}

Node& Node::Sprite(std::shared_ptr<Engine::Sprite> sprite) {
  looks_.push_back([sprite = std::move(sprite)](Built& b) {
    if (auto* image = dynamic_cast<Engine::Image*>(b.graphic)) image->SetSprite(sprite);
  });
  return *this;
}

Node& Node::Raycast(bool on) {
  looks_.push_back([on](Built& b) {
    if (b.graphic) b.graphic->raycastTarget = on;
  });
  return *this;
}

Node& Node::Align(Engine::TextAnchor alignment) {
  looks_.push_back([alignment](Built& b) {
    if (b.label) b.label->SetAlignment(alignment);
  });
  return *this;
}

Node& Node::FontSize(int size) {
  looks_.push_back([size](Built& b) {
    if (b.label) b.label->SetFontSize(size);
  });
  return *this;
}

Node& Node::Active(bool active) {
  active_ = active;
  return *this;
}

Node& Node::Children(std::initializer_list<Node> children) {
  // The elements of an initializer list are const, so each child is copied with its whole subtree
  // and queued steps; Child can move its node instead.
  for (const Node& child : children) children_.push_back(child);
  return *this;
}

Node& Node::Child(Node child) {
  children_.push_back(std::move(child));
  return *this;
}

Node& Node::Then(std::function<void(GameObject&)> step) {
  return After([step = std::move(step)](Built& b) { step(b.object); });
}

Node& Node::Make(Step step) {
  make_.push_back(std::move(step));
  return *this;
}

Node& Node::After(Step step) {
  after_.push_back(std::move(step));
  return *this;
}

// The order matters: make steps create the graphic and label that the looks change, and the
// children exist before the after steps, so Bind can find a component below this object. Nothing
// in the node changes here, so one node can be built several times; a bound variable then ends up
// with the last object's component.
void Node::ApplyTo(GameObject& object) const {
  auto& rt = Engine::RectTransform::Of(object);
  rt.SetAnchors(placement_.anchorMin, placement_.anchorMax);
  rt.SetPivot(placement_.pivot);
  if (placement_.fill) {
    rt.SetOffsetMin({placement_.left, placement_.bottom});
    rt.SetOffsetMax({-placement_.right, -placement_.top});
  } else {
    // The anchors coincide unless Fill was used, so the size delta is the size itself.
    rt.SetSizeDelta(placement_.size);
    rt.SetAnchoredPosition(placement_.position);
  }
  Built built{object};
  for (const Step& step : make_) step(built);
  for (const Step& step : looks_) step(built);
  for (const Node& child : children_) Build(object, child);
  // Bind steps write through references taken when the tree was described, so the bound variables
  // must still exist at this point.
  for (const Step& step : after_) step(built);
  if (!active_) object.SetActive(false);
}

// Fill returns a reference to the temporary node; moving from it into the returned value happens
// before that temporary is destroyed.
Node Group(const std::string& name) { return std::move(Node(name).Fill()); }

Node Canvas(const std::string& name, int sortOrder) {
  Node node(name);
  node.Make([sortOrder](Built& b) { b.object.AddComponent<Engine::Canvas>()->sortingOrder = sortOrder; });
  return node;
}

// Four nested rectangles make the border, each inset counted from the panel's own edge, hence the
// growing sums. The root image is the one that takes clicks; the reported graphic is the inner
// fill, so Color changes the fill and leaves the gold lines alone, and Raycast(false) does not let
// clicks through the panel.
Node Panel(const std::string& name) {
  Node node(name);
  node.Size(Style::DialogSize).Make([](Built& b) {
    b.object.AddComponent<Engine::Image>()->SetColor(Style::Gold);
    Inlay(b.object, "Gap", Style::PanelOuterLine, Style::WalnutDeep);
    Inlay(b.object, "Line", Style::PanelOuterLine + Style::PanelGap, Style::Gold);
    b.graphic = Inlay(b.object, "Fill", Style::PanelOuterLine + Style::PanelGap + Style::PanelInnerLine, Style::Walnut);
  });
  return node;
}

Node Image(const std::string& name, Engine::Color color) {
  Node node(name);
  node.Make([color](Built& b) {
    auto* image = b.object.AddComponent<Engine::Image>();
    image->SetColor(color);
    // Looks run after this step, so Raycast(true) on the node overrides it.
    image->raycastTarget = false;
    b.graphic = image;
  });
  return node;
}

Node Text(const std::string& name, const std::string& text, const Style::TextStyle& style) {
  Node node(name);
  node.Make([text, style](Built& b) {
    auto* label = b.object.AddComponent<Engine::Label>();
    ApplyTextStyle(*label, style);
    label->SetText(text);
    b.graphic = b.label = label;
  });
  return node;
}

Node Button(const std::string& name, const std::string& caption, std::function<void()> onClick) {
  Node node(name);
  node.Size(Style::ButtonSize).Make([caption, onClick](Built& b) {
    Engine::Button& button = MakeButton(b.object, caption);
    if (onClick) button.onClick.AddPersistentListener(onClick);
    b.graphic = button.targetGraphic();
    // The node's own children aren't built yet, so this finds the caption made by MakeButton, and
    // Align and FontSize act on it.
    b.label = b.object.GetComponentInChildren<Engine::Label>(true);
  });
  return node;
}

Node Blocker(const std::string& name) {
  Node node(name);
  node.Fill().Make([](Built& b) { b.graphic = b.object.AddComponent<RaycastBlocker>(); });
  return node;
}

GameObject* Build(GameObject& parent, const Node& node) {
  GameObject* object = parent.CreateChild(node.name());
  node.ApplyTo(*object);
  return object;
}

GameObject* BuildRoot(Engine::Scene& scene, const Node& node) {
  GameObject* object = GameObject::CreateRoot(scene, node.name());
  node.ApplyTo(*object);
  return object;
}

void ApplyTextStyle(Engine::Label& label, const Style::TextStyle& style) {
  label.SetFontSize(style.size);
  label.SetFontStyle(style.weight);
  label.SetColor(style.color);
  label.SetAlignment(style.alignment);
  label.SetLineSpacing(style.lineSpacing);
  label.raycastTarget = false;
}

// The caption is created after the face so that it is drawn over it. Face and caption both let the
// pointer through to the frame, which covers the whole button. Feedback is added last because it
// works on the finished Button.
Engine::Button& MakeButton(GameObject& object, const std::string& caption) {
  Engine::Image* frame = object.AddComponent<Engine::Image>();  // it takes the clicks
  frame->SetColor(Style::Gold);
  Engine::Image* face = Inlay(object, "Face", Style::ButtonFrame, Engine::Color::white());
  GameObject* captionObject = object.CreateChild("Caption");
  Engine::RectTransform::Of(*captionObject).StretchToParent();
  auto* label = captionObject->AddComponent<Engine::Label>();
  ApplyTextStyle(*label, Style::ButtonText);
  label->SetText(caption);

  auto* button = object.AddComponent<Engine::Button>();
  button->SetTargetGraphic(face);
  button->SetColors(ButtonColors());
  AddButtonFeedback(*button, {frame});
  return *button;
}

Engine::ColorBlock ButtonColors() {
  Engine::ColorBlock colors;
  colors.normalColor = Style::Ivory;
  colors.highlightedColor = Style::GoldLight;
  colors.pressedColor = Style::GoldDeep;
  colors.selectedColor = Style::GoldLight;
  colors.disabledColor = Engine::Color{Style::Ivory.r, Style::Ivory.g, Style::Ivory.b, 0.45f};
  colors.fadeDuration = Style::ButtonFadeSeconds;
  return colors;
}

// Components already on the object are reused, while the given graphics are appended to the
// targets already listed; null entries are skipped.
void AddButtonFeedback(Engine::Button& button, std::initializer_list<Engine::Graphic*> mirrored) {
  GameObject& object = button.gameObject();
  if (!object.GetComponent<ButtonPressedScale>()) object.AddComponent<ButtonPressedScale>();
  ButtonSound::Attach(button);
  auto* sync = object.GetComponent<ButtonColorTintSync>();
  if (!sync) sync = object.AddComponent<ButtonColorTintSync>();
  for (Engine::Graphic* graphic : mirrored)
    if (graphic) sync->targets.emplace_back(graphic);
}

}  // namespace Orin::Ui
