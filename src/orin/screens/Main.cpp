/*
 * Puts one root object into the scene, whose start begins loading the title.
 */
#include "orin/screens/Main.h"

#include "engine/core/GameObject.h"
#include "orin/screens/Title.h"

namespace Orin {

void Main::Build(Engine::Scene& scene) { Engine::GameObject::CreateRoot(scene, "Main")->AddComponent<Main>(); }

void Main::Start() { Title::LoadAsync(); }

}  // namespace Orin
