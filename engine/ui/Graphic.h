#pragma once
// Base of the interface elements that draw (images, texts): a colour, whether the element
// catches pointers, and a material of its own for effects (none: the shared "UI/Default").
// An element needs a RectLayout on its object to be hit.

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

class Canvas;
class RectLayout;

class Graphic : public Component {
public:
    Color Tint = Color::white;
    bool CatchesPointers = true;
    // Its own material (set by code, not kept by copies); none draws with the default one.
    MaterialPtr material;

    Color GetColor() const { return Tint; }
    void SetColor(const Color& c) { Tint = c; }
    float Alpha() const { return Tint.a; }
    void SetAlpha(float a) { Tint.a = a; }
    // The alpha it is drawn with: its own times that of every canvas group above it.
    float DrawnAlpha() const;
    RectLayout* Rect() const;
    Canvas* GetCanvas() const;
    // Its own material, else the shared "UI/Default".
    MaterialPtr GetMaterial() const;
    static const MaterialPtr& DefaultMaterial();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Color", &Graphic::Tint);
        v.Field("CatchesPointers", &Graphic::CatchesPointers);
    }
};

}  // namespace engine
