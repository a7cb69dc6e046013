/*
 * Runs the mesh through a pooled vertex list: flatten it to triangles, let the subclass edit them,
 * then refill the emptied helper.
 */
#include "orin/text/ShadowVertexModifier.h"

#include "orin/text/UIVerticesPool.h"

namespace Orin {

void ShadowVertexModifier::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<Engine::UIVertex> list = UIVerticesPool::Get();
  vh.GetUIVertexStream(list);
  ModifyMesh(list);
  vh.Clear();
  vh.AddUIVertexTriangleStream(list);
  UIVerticesPool::Release(std::move(list));
}

}  // namespace Orin
