/*
 * Registers the mesh renderer and takes its local bounds from the mesh filter beside it, looked up
 * on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");

Bounds MeshRenderer::LocalBounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f && f->SharedMesh() ? f->SharedMesh()->GetBounds() : Bounds{};
}

}  // namespace engine
