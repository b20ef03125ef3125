#pragma once
// A projector as data: it casts its material onto what lies in front of it, inside a cone of
// `FieldOfView` degrees between the near and far planes along its object's forward axis
// (markers on the ground, decals). The game switches it on and off and changes its angle and
// its material's colour; the drawing layer reads it as it is.

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/render/Material.h"

namespace engine {

class Projector : public Component {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~Projector() override;

    float FieldOfView = 60.f;  // degrees, the full cone
    float NearClipPlane = 0.1f;
    float FarClipPlane = 100.f;
    float AspectRatio = 1.f;
    bool Orthographic = false;
    float OrthographicSize = 10.f;
    // The shared material; GetMaterial gives the projector its own copy on first use.
    MaterialPtr SharedMaterial;

    // This projector's own copy of its material (made from the shared one, or a white
    // "Default-Material" copy without one), so a colour change shows on it alone.
    Material* GetMaterial();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FieldOfView", &Projector::FieldOfView);
        v.Field("NearClipPlane", &Projector::NearClipPlane);
        v.Field("FarClipPlane", &Projector::FarClipPlane);
        v.Field("AspectRatio", &Projector::AspectRatio);
        v.Field("Orthographic", &Projector::Orthographic);
        v.Field("OrthographicSize", &Projector::OrthographicSize);
        v.Field("Material", &Projector::SharedMaterial);
    }

private:
    MaterialPtr ownMaterial_;
};

}  // namespace engine
