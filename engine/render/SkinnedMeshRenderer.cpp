/*
 * Places the box by the root bone's transform, or by the object's own when the reference gives
 * null.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer, "SkinnedMeshRenderer");

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Transform* root = RootBone.Get();
    return TransformBounds((root ? *root : GetTransform()).LocalToWorld(), Box);
}

}  // namespace engine
