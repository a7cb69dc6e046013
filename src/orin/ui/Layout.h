#pragma once
// A compact way to write a user-interface layout as a tree. Each node is an object with its
// placement (anchors, pivot, position and size in canvas units) and what it shows — a group,
// a panel, an image, a text, a button — styled by docs/style.md unless told otherwise:
//
//   Ui::Build(parent, Ui::Panel("Window").Size(Style::DialogSize).Children({
//       Ui::Text("Caption", "", Style::Caption).At(Ui::Anchor::Top, {0, -40}).Size(940, 60).Bind(caption),
//       Ui::Text("Message").Fill(48, 160, 48, 120).Bind(message),
//       Ui::Button("Yes", "はい", [self] { self->OnClickedPositiveButton(); }).At(Ui::Anchor::Bottom, {-174, 72}),
//   }));
//
// Bind hands back a component of the built object (or the object itself) for wiring after
// the tree is built; With adds and configures any other component; Then runs free code.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Selectable.h"
#include "orin/ui/Style.h"

namespace Engine {
class Button;
class Graphic;
class Label;
class Scene;
class Sprite;
}  // namespace Engine

namespace Orin::Ui {

// A point of the parent's rectangle; the node's pivot is the same point of its own.
enum class Anchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

// What a step sees while its node is built: the object and its main graphic (the image, the
// text, a panel's fill, a button's face), if any.
struct Built {
  Engine::GameObject& object;
  Engine::Graphic* graphic = nullptr;
  Engine::Label* label = nullptr;
};

class Node {
 public:
  using Step = std::function<void(Built&)>;

  explicit Node(std::string name);

  // Placement. At(point): the node's centre at that point of the parent, counted from the
  // parent's lower-left corner (absolute canvas units under a full-screen parent).
  Node& At(Engine::Vector2 point);
  Node& At(Anchor anchor, Engine::Vector2 offset = {0, 0});
  Node& Size(Engine::Vector2 size);
  Node& Size(float width, float height) { return Size(Engine::Vector2{width, height}); }
  Node& Fill(float inset = 0) { return Fill(inset, inset, inset, inset); }
  Node& Fill(float left, float bottom, float right, float top);
  Node& Pivot(Engine::Vector2 pivot);

  // Looks.
  Node& Color(Engine::Color color);
  Node& Sprite(std::shared_ptr<Engine::Sprite> sprite);
  Node& Raycast(bool on);
  Node& Align(Engine::TextAnchor alignment);
  Node& FontSize(int size);
  Node& Active(bool active);

  Node& Children(std::initializer_list<Node> children);
  Node& Child(Node child);

  // After the subtree is built: a component of the object (itself first, then below it),
  // or the object itself for Bind(GameObject*&).
  template <class T>
  Node& Bind(T*& out) {
    return After([&out](Built& b) { out = Find<T>(b); });
  }
  template <class T>
  Node& Bind(Engine::Ref<T>& out) {
    return After([&out](Built& b) { out = Engine::Ref<T>(Find<T>(b)); });
  }
  // Adds a component and lets the caller set it up.
  template <class T, class F>
  Node& With(F configure) {
    return After([configure](Built& b) { configure(*b.object.AddComponent<T>()); });
  }
  template <class T>
  Node& With() {
    return After([](Built& b) { b.object.AddComponent<T>(); });
  }
  Node& Then(std::function<void(Engine::GameObject&)> step);

  // Used by the factories below.
  Node& Make(Step step);
  Node& After(Step step);

  const std::string& name() const { return name_; }
  void ApplyTo(Engine::GameObject& object) const;

 private:
  template <class T>
  static T* Find(Built& b) {
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
      return &b.object;
    } else {
      if (T* own = b.object.GetComponent<T>()) return own;
      return b.object.GetComponentInChildren<T>(true);
    }
  }

  struct Placement {
    Engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Engine::Vector2 position{0, 0}, size{100, 100};
    bool fill = false;
    float left = 0, bottom = 0, right = 0, top = 0;
  };

  std::string name_;
  Placement placement_;
  std::vector<Step> make_, looks_, after_;
  std::vector<Node> children_;
  bool active_ = true;
};

// An empty object spanning its parent, to group others.
Node Group(const std::string& name);
// A root canvas over the whole screen at that drawing order.
Node Canvas(const std::string& name, int sortOrder = 0);
// A panel of the style: walnut with a double gold inlay. It catches clicks over itself.
Node Panel(const std::string& name);
// A flat image (with a sprite, or a rectangle of its colour); the pointer passes through
// unless Raycast(true).
Node Image(const std::string& name, Engine::Color color = Engine::Color::white());
// A label in a text style; wraps inside its rectangle.
Node Text(const std::string& name, const std::string& text = "", const Style::TextStyle& style = Style::Body);
// A button of the style, with its caption and what a click does.
Node Button(const std::string& name, const std::string& caption, std::function<void()> onClick = {});
// Catches the pointer over its rectangle and draws nothing (a modal background).
Node Blocker(const std::string& name);

// Builds the node as a new child of the parent, or as a new root of the scene.
Engine::GameObject* Build(Engine::GameObject& parent, const Node& node);
Engine::GameObject* BuildRoot(Engine::Scene& scene, const Node& node);

// The one place a button is made: frame, face, caption, state colours and feedback. The
// object must have a rect transform; its face is what the states tint, and the frame follows.
Engine::Button& MakeButton(Engine::GameObject& object, const std::string& caption);
// The hover and press feedback every button of the game has (MakeButton adds it): it grows a
// little under the pointer and shrinks while pressed (ButtonPressedScale), ticks as the pointer
// comes over it and clicks when pressed (ButtonSound), and the graphics
// given here take the button's state colour along with its own target (ButtonColorTintSync).
// A button made some other way calls this once, after its Button is on the object.
void AddButtonFeedback(Engine::Button& button, std::initializer_list<Engine::Graphic*> mirrored = {});

// The state colours every button of the style takes: ivory at rest, gold under the pointer and
// when chosen by the keys, deep gold while pressed, faded when it cannot be pressed.
Engine::ColorBlock ButtonColors();
// Sets a label in a text style.
void ApplyTextStyle(Engine::Label& label, const Style::TextStyle& style);

}  // namespace Orin::Ui
