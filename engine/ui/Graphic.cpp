/*
 * Works out an element's drawn alpha and material, and finds its layout and canvas, anew at each
 * call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectLayout.h"

namespace engine {

float Graphic::DrawnAlpha() const { return Tint.a * CanvasGroup::AlphaAt(Owner()); }

RectLayout* Graphic::Rect() const { return GetComponent<RectLayout>(); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(*this); }

// Built on first use and then shared, so a change to it shows wherever GetMaterial falls back to
// it.
const MaterialPtr& Graphic::DefaultMaterial() {
    static const MaterialPtr material = std::make_shared<Material>("UI/Default", "UI/Default");
    return material;
}

MaterialPtr Graphic::GetMaterial() const { return material ? material : DefaultMaterial(); }

}  // namespace engine
