#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/ui/CanvasRenderQueue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGraphicSizes.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
std::vector<Component*>& Controllers() {
  static std::vector<Component*> list;
  return list;
}

template <class I>
std::vector<I*> Enabled(const GameObject& o) {
  std::vector<I*> out;
  for (const auto& c : o.components())
    if (auto* i = dynamic_cast<I*>(c.get()); i && c->isActiveAndEnabled()) out.push_back(i);
  return out;
}

bool HasLayoutGroup(const GameObject& o) { return !Enabled<ILayoutGroup>(o).empty(); }

// Children first, so a parent's sizes can add up its children's.
void Calculate(GameObject& o, bool horizontal) {
  if (!o.activeInHierarchy() || !o.GetComponent<RectTransform>()) return;
  auto elements = Enabled<ILayoutElement>(o);
  if (elements.empty() && !HasLayoutGroup(o)) return;
  for (std::size_t i = 0; i < o.children().size(); ++i) Calculate(*o.children()[i], horizontal);
  for (auto* e : elements) {
    if (horizontal) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

// Parents first, so a child is placed inside the rectangle its parent now has. An object
// sizes itself (fitter) before it places its children (group).
void Control(GameObject& o, bool horizontal) {
  if (!o.activeInHierarchy() || !o.GetComponent<RectTransform>()) return;
  auto controllers = Enabled<ILayoutController>(o);
  if (controllers.empty()) return;
  auto run = [&](ILayoutController* c) {
    if (horizontal) c->SetLayoutHorizontal();
    else c->SetLayoutVertical();
  };
  for (auto* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
  for (auto* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
  for (std::size_t i = 0; i < o.children().size(); ++i) Control(*o.children()[i], horizontal);
}

// What a layout's result depends on, so a frame in which none of it changed can skip the
// layout: the objects, whether they are active, how many children they have, their
// rectangles, which components are live, and what labels and images measure (text, size,
// style, sprite).
using Signature = std::vector<std::uint64_t>;

void Sign(const GameObject& o, Signature& out, bool descend) {
  out.push_back(reinterpret_cast<std::uintptr_t>(&o));
  out.push_back((o.activeInHierarchy() ? 1u : 0u) | (static_cast<std::uint64_t>(o.childCount()) << 1));
  if (auto* rt = o.GetComponent<RectTransform>()) {
    Rect r = rt->rect();
    out.push_back(rt->version());
    out.push_back(std::bit_cast<std::uint32_t>(r.width) | (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(r.height)) << 32));
  }
  std::uint64_t live = 0;
  int i = 0;
  for (const auto& c : o.components()) {
    if (c->isActiveAndEnabled()) live |= 1ull << (i % 64);
    ++i;
    // What a label's or an image's preferred size comes from.
    if (auto* label = dynamic_cast<Label*>(c.get())) {
      out.push_back(std::hash<std::string>{}(label->text()));
      out.push_back(std::bit_cast<std::uint32_t>(label->fontSize()));
      out.push_back(static_cast<std::uint64_t>(label->fontStyle()) << 16 |
                    static_cast<std::uint64_t>(label->horizontalOverflow()) << 24 |
                    static_cast<std::uint64_t>(label->language()) << 32 | (label->richText() ? 1ull << 40 : 0) |
                    static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(label->lineSpacing())) << 41);
    } else if (auto* image = dynamic_cast<Image*>(c.get())) {
      out.push_back(reinterpret_cast<std::uintptr_t>(image->sprite().get()));
    }
  }
  out.push_back(live);
  if (!descend || !o.activeInHierarchy()) return;
  for (const auto& child : o.children()) Sign(*child, out, HasLayoutGroup(*child));
}

struct Known {
  Ref<GameObject> root;
  Signature signature;
  bool dirty = true;
};
std::map<const GameObject*, Known>& KnownLayouts() {
  static std::map<const GameObject*, Known> known;
  return known;
}

int Depth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

void LayoutRebuilder::Register(Component* c) {
  CanvasRenderQueue::JoinFrameLoop();
  auto& list = Controllers();
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void LayoutRebuilder::Unregister(Component* c) { std::erase(Controllers(), c); }

GameObject& LayoutRebuilder::LayoutRoot(GameObject& object) {
  GameObject* root = &object;
  while (root->parent() && HasLayoutGroup(*root->parent())) root = root->parent();
  return *root;
}

void LayoutRebuilder::MarkLayoutForRebuild(GameObject& object) {
  CanvasRenderQueue::JoinFrameLoop();
  GameObject& root = LayoutRoot(object);
  auto& k = KnownLayouts()[&root];
  if (k.root.Get() != &root) k = Known{Ref<GameObject>(&root), {}, true};
  k.dirty = true;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject& object) { Rebuild(LayoutRoot(object)); }

void LayoutRebuilder::Rebuild(GameObject& root) {
  GraphicSizeMemo memo;
  Calculate(root, true);
  Control(root, true);
  Calculate(root, false);
  Control(root, false);
}

void LayoutRebuilder::RebuildAll() {
  std::vector<GameObject*> roots;
  for (Component* c : Controllers())
    if (c->isActiveAndEnabled()) roots.push_back(&LayoutRoot(c->gameObject()));
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  // Outer layouts first: an inner one may stretch with the rectangle the outer one gives it.
  std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) { return Depth(*a) < Depth(*b); });
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  auto& known = KnownLayouts();
  std::map<const GameObject*, Known> seen;
  for (auto& r : refs) {
    GameObject* root = r.Get();
    if (!root) continue;
    Known k;
    if (auto it = known.find(root); it != known.end() && it->second.root.Get() == root) k = std::move(it->second);
    else k.root = r;
    Signature now;
    Sign(*root, now, true);
    if (k.dirty || now != k.signature) {
      Rebuild(*root);
      now.clear();
      Sign(*root, now, true);  // as the layout left it
      k.signature = std::move(now);
      k.dirty = false;
    }
    seen[root] = std::move(k);
  }
  // Layouts that are gone or switched off are forgotten; they start dirty when they return.
  known = std::move(seen);
}

}  // namespace Engine
