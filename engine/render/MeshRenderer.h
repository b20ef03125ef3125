#pragma once
// Draws the mesh of the MeshFilter on its object.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The mesh's bounds; an empty box without a mesh.
    Bounds LocalBounds() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Renderer::DescribeFields(v);
    }
};

}  // namespace engine
