#pragma once
// A two-bone limb solver with elbow targets: the motorcycle rider's hands reach for the
// handlebar through it. Each limb is solved only while it is enabled; the seat switches the
// rider's two limbs on once he sits and off when he leaves.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class MyCustomIK : public engine::Component {
public:
    struct Limb {
        std::string LimbName;
        engine::Ref<engine::Transform> upperArm;
        engine::Ref<engine::Transform> forearm;
        engine::Ref<engine::Transform> hand;
        // Where the hand goes, and the side toward which the elbow bends.
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Transform> elbowTarget;
        bool IsEnabled = true;
        float Weight = 1.f;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("LimbName", &Limb::LimbName);
            v.Field("upperArm", &Limb::upperArm);
            v.Field("forearm", &Limb::forearm);
            v.Field("hand", &Limb::hand);
            v.Field("target", &Limb::target);
            v.Field("elbowTarget", &Limb::elbowTarget);
            v.Field("IsEnabled", &Limb::IsEnabled);
            v.Field("Weight", &Limb::Weight);
        }
    };

    std::vector<Limb> Limbs;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Limbs", &MyCustomIK::Limbs);
    }
};

}  // namespace game
