#pragma once
// A flat picture in the world (map icons and the like), facing -Z of its object, sized by the
// picture's pixels over its pixels per unit.

#include "engine/core/MathFieldCodecs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class PictureRenderer : public Renderer {
public:
    SpritePtr Picture;
    Color Tint = Color::white;
    bool FlipX = false;
    bool FlipY = false;

    Bounds LocalBounds() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Renderer::DescribeFields(v);
        v.Field("Sprite", &PictureRenderer::Picture);
        v.Field("Color", &PictureRenderer::Tint);
        v.Field("FlipX", &PictureRenderer::FlipX);
        v.Field("FlipY", &PictureRenderer::FlipY);
    }
};

}  // namespace engine
