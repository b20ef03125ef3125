#pragma once
// Base of everything that draws: its materials, shadow flags and the box it covers in the
// world. Renderers are data: nothing is drawn yet, but visibility, bounds and materials are
// what the game reads and sets. Switching the component off hides it.
//
// `SharedMaterials` are the library's materials (a change shows on every renderer using
// them); GetMaterial()/GetMaterials() give this renderer its own copies on first use, named
// after the original with " (Instance)", and from then on it draws with those.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

class Renderer : public Component {
public:
    std::vector<MaterialPtr> SharedMaterials;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    int32_t SortingOrder = 0;

    // The first shared material, or nullptr.
    MaterialPtr SharedMaterial() const { return SharedMaterials.empty() ? nullptr : SharedMaterials.front(); }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of the first material (made on first use), or nullptr.
    Material* GetMaterial();
    std::vector<MaterialPtr>& GetMaterials();
    bool HasOwnMaterials() const { return ownMaterials_; }

    // The box of the drawn geometry in the object's own space, and around it in the world.
    virtual Bounds LocalBounds() const = 0;
    virtual Bounds WorldBounds() const;
    bool IsVisibleFrom(const Camera& camera) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Materials", &Renderer::SharedMaterials);
        v.Field("CastShadows", &Renderer::CastShadows);
        v.Field("ReceiveShadows", &Renderer::ReceiveShadows);
        v.Field("SortingOrder", &Renderer::SortingOrder);
    }

private:
    bool ownMaterials_ = false;
};

// The world box around a box of `local` space under `localToWorld`.
Bounds TransformBounds(const Mat4& localToWorld, const Bounds& local);

}  // namespace engine
