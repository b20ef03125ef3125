#pragma once
// Base of the interface elements that draw (images, texts): a colour, and whether the element
// catches pointers. An element needs a RectLayout on its object to be hit.

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectLayout;

class Graphic : public Component {
public:
    Color Tint = Color::white;
    bool CatchesPointers = true;

    Color GetColor() const { return Tint; }
    void SetColor(const Color& c) { Tint = c; }
    float Alpha() const { return Tint.a; }
    void SetAlpha(float a) { Tint.a = a; }
    // The alpha it is drawn with: its own times that of every canvas group above it.
    float DrawnAlpha() const;
    RectLayout* Rect() const;
    Canvas* GetCanvas() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Color", &Graphic::Tint);
        v.Field("CatchesPointers", &Graphic::CatchesPointers);
    }
};

}  // namespace engine
