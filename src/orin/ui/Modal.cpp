/*
 * Clears the mesh so that the graphic adds no geometry.
 */
#include "orin/ui/Modal.h"

namespace Orin {

void Modal::OnPopulateMesh(Engine::VertexHelper& vh) { vh.Clear(); }

}  // namespace Orin
