/*
 * Checks that the sorter orders its object's children by the frame in which it first saw them,
 * then by depth with the farthest first, and turns them to the camera's rotation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "orin/ui/UITimeBaseSorter.h"
#include "support/TestApp.h"

namespace {

std::vector<std::string> Order(const Engine::GameObject& parent) {
  std::vector<std::string> names;
  for (const auto& child : parent.children()) names.push_back(child->name());
  return names;
}

Engine::GameObject* AddAt(Engine::GameObject& parent, const std::string& name, float depth) {
  Engine::GameObject* child = parent.CreateChild(name);
  child->transform().SetLocalPosition({0, 0, depth});
  return child;
}

TEST(UITimeBaseSorter, OrdersByFirstFrameSeenThenFarthestFirstAndFacesTheCamera) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  auto* camera = Engine::GameObject::CreateRoot(scene, "Camera");
  camera->AddComponent<Engine::Camera>();
  camera->transform().SetLocalRotation(30);
  auto* root = Engine::GameObject::CreateRoot(scene, "Sorted");
  root->AddComponent<Orin::UITimeBaseSorter>();
  app->RunFrames(1);

  AddAt(*root, "near", 3);
  AddAt(*root, "far", 5);
  // Both children are first seen in this frame, so depth decides: 5 comes before 3.
  app->RunFrames(1);
  EXPECT_EQ(Order(*root), (std::vector<std::string>{"far", "near"}));
  EXPECT_FLOAT_EQ(root->GetChild(0)->transform().rotation(), 30);

  // A newer child goes on top even when it is farther; children first seen together follow
  // this frame's depths.
  Engine::GameObject* later = AddAt(*root, "later", 9);
  // Put first by hand, so the expected last place must come from sorting. By depth alone, 9 would
  // lead; "near" at 8 now precedes "far" at 5.
  later->SetSiblingIndex(0);
  root->FindChild("near")->transform().SetLocalPosition({0, 0, 8});
  app->RunFrames(1);
  EXPECT_EQ(Order(*root), (std::vector<std::string>{"near", "far", "later"}));
}

}  // namespace
