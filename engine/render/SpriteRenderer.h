#pragma once
// A flat picture in the world (map icons and the like), facing -Z of its object, sized by the
// picture's pixels over its pixels per unit.

#include "engine/core/MathFieldCodecs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpritePtr Picture;
    Color Tint = Color::white;
    bool FlipX = false;
    bool FlipY = false;

    Bounds LocalBounds() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Renderer::DescribeFields(v);
        v.Field("Sprite", &SpriteRenderer::Picture);
        v.Field("Color", &SpriteRenderer::Tint);
        v.Field("FlipX", &SpriteRenderer::FlipX);
        v.Field("FlipY", &SpriteRenderer::FlipY);
    }
};

}  // namespace engine
