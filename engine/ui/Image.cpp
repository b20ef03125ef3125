/*
 * Keeps the fill amount in range and sizes the element from its picture.
 */
#include "engine/ui/Image.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image, "UI.Image");

Image::~Image() = default;

void Image::SetFillAmount(float amount) { fillAmount_ = Scalar::Clamp01(amount); }

void Image::SetNativeSize() {
    RectLayout* r = Rect();
    if (!Picture || !r) return;
    // A side of 64 pixels at 50 pixels per unit becomes 64 * (100 / 50) = 128.
    const Vec2 size = Picture->size * (100.f / Picture->pixelsPerUnit);
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    r->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

}  // namespace engine
