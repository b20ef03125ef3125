#pragma once
// Lets pointer events reach world objects: on an object with a camera, it casts the ray
// through a pointer's screen position with the event system's world pick (by default a
// physics ray cast against the colliders) and offers the hit to the event system after the
// interface's own elements.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/ui/InterfaceEvents.h"

namespace engine {

class Camera;

class WorldRaycaster : public Component {
public:
    uint32_t EventMask = Layers::kAll;
    float MaxDistance = 0.f;  // 0: up to the camera's far plane

    Camera* EventCamera() const;
    // Casts through `screen`; false when there is no camera, the point is off its view, or
    // nothing is hit.
    bool Pick(Vec2 screen, const WorldPick& pick, PointerHit& result) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("EventMask", &WorldRaycaster::EventMask);
        v.Field("MaxDistance", &WorldRaycaster::MaxDistance);
    }
};

}  // namespace engine
