#pragma once
// The follow camera of a ridden animal. While it has a target it takes the game camera over
// from the camera modes (the manager is put on its empty mode) and keeps it `defaultDistance`
// behind and `height` above the animal, looking at its back; `currentTarget` is the point it
// follows, eased towards `target` each frame. Cleared, it lets go and the camera manager's
// modes carry on.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class RideFollowCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> currentTarget;
    float defaultDistance = 5.f;
    float height = 2.5f;
    // How quickly the camera catches up, per second.
    float followRate = 6.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("target", &RideFollowCamera::target);
        v.Field("currentTarget", &RideFollowCamera::currentTarget);
        v.Field("defaultDistance", &RideFollowCamera::defaultDistance);
        v.Field("height", &RideFollowCamera::height);
        v.Field("followRate", &RideFollowCamera::followRate);
    }

    // Points the camera at `animal` (null lets go), with its distance and height.
    void Follow(engine::Transform* animal, float distance, float over);

    void AfterFrame() override;

private:
    bool placed = false;
};

}  // namespace game
