/*
 * Registers the picture component and sizes its flat box: 64 pixels at 100 per unit give a
 * half-width of 0.32.
 */
#include "engine/render/PictureRenderer.h"

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PictureRenderer, "PictureRenderer");

Bounds PictureRenderer::LocalBounds() const {
    if (!Picture) return Bounds{};
    const Vec2 half = Picture->size / Picture->pixelsPerUnit * 0.5f;
    return Bounds{Vec3(0.f), Vec3(half.x, half.y, 0.f)};
}

}  // namespace engine
