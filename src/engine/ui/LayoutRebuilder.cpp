#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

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

int Depth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

void LayoutRebuilder::Register(Component* c) {
  auto& list = Controllers();
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void LayoutRebuilder::Unregister(Component* c) { std::erase(Controllers(), c); }

GameObject& LayoutRebuilder::LayoutRoot(GameObject& object) {
  GameObject* root = &object;
  while (root->parent() && HasLayoutGroup(*root->parent())) root = root->parent();
  return *root;
}

void LayoutRebuilder::MarkLayoutForRebuild(GameObject&) {
  // Every layout is rebuilt each frame; the request only says that this one must be.
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject& object) { Rebuild(LayoutRoot(object)); }

void LayoutRebuilder::Rebuild(GameObject& root) {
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
  for (auto& r : refs)
    if (r) Rebuild(*r);
}

}  // namespace Engine
