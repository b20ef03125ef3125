#pragma once
// Draws a mesh bent by a skeleton. The skeleton's pose is the animation layer's; here the
// renderer keeps its mesh, its bones and the box it is drawn in (`LocalBounds`, relative to
// the root bone when there is one, else to its own object).

#include <vector>

#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    MeshPtr SharedMesh;
    Ref<Transform> RootBone;
    std::vector<Ref<Transform>> Bones;
    Bounds Box{Vec3(0.f), Vec3(0.5f)};
    bool UpdateWhenOffscreen = false;

    Bounds LocalBounds() const override { return Box; }
    Bounds WorldBounds() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Renderer::DescribeFields(v);
        v.Field("Mesh", &SkinnedMeshRenderer::SharedMesh);
        v.Field("RootBone", &SkinnedMeshRenderer::RootBone);
        v.Field("Bones", &SkinnedMeshRenderer::Bones);
        v.Field("LocalBounds", &SkinnedMeshRenderer::Box);
        v.Field("UpdateWhenOffscreen", &SkinnedMeshRenderer::UpdateWhenOffscreen);
    }
};

}  // namespace engine
