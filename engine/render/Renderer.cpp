/*
 * Swaps shared materials for private copies on demand and works out world boxes for visibility
 * tests.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Matrix.h"
#include "engine/render/Camera.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (SharedMaterials.empty())
        SharedMaterials.push_back(std::move(m));
    else
        SharedMaterials.front() = std::move(m);
    // Makes the next GetMaterials copy again, so that changes made through it do not reach the
    // newly set shared material.
    ownMaterials_ = false;
}

std::vector<MaterialPtr>& Renderer::GetMaterials() {
    if (!ownMaterials_) {
        for (MaterialPtr& m : SharedMaterials) {
            // Empty slots stay in place, so indices keep their meaning.
            if (!m) continue;
            auto copy = std::make_shared<Material>(*m);
            copy->SetName(m->Name() + " (Instance)");
            m = std::move(copy);
        }
        ownMaterials_ = true;
    }
    return SharedMaterials;
}

Material* Renderer::GetMaterial() {
    auto& all = GetMaterials();
    return all.empty() ? nullptr : all.front().get();
}

Bounds TransformBounds(const Mat4& m, const Bounds& local) {
    const Vec3 centre = Matrix::MultiplyPoint3x4(m, local.center);
    Vec3 extents{0.f};
    // Adding the absolute reach of each axis keeps the box around the turned one: extents of 0.5
    // turned 45 degrees about Y become about 0.71 in x and z.
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 column = Vec3(m[axis]) * local.extents[axis];
        extents += glm::abs(column);
    }
    return {centre, extents};
}

Bounds Renderer::WorldBounds() const { return TransformBounds(GetTransform().LocalToWorld(), LocalBounds()); }

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    return IsActiveAndEnabled() && camera.IsVisible(WorldBounds(), Owner().Layer());
}

}  // namespace engine
