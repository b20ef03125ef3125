#pragma once
// Pulls the anchor and the connected anchor together like a spring once they are more than
// `MaxDistance` apart (and pushes them apart below `MinDistance`), damped by `Damper`.

#include "engine/physics/Joint.h"

namespace engine {

class SpringJoint final : public Joint {
public:
    float Spring() const { return spring_; }
    void SetSpring(float spring) { spring_ = spring; }
    float Damper() const { return damper_; }
    void SetDamper(float damper) { damper_ = damper; }
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float d) { minDistance_ = d; }
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d) { maxDistance_ = d; }

    template <class V>
    static void DescribeFields(V& v) {
        Joint::DescribeFields(v);
        v.Field("Spring", &SpringJoint::spring_);
        v.Field("Damper", &SpringJoint::damper_);
        v.Field("MinDistance", &SpringJoint::minDistance_);
        v.Field("MaxDistance", &SpringJoint::maxDistance_);
    }

private:
    float spring_ = 10.f;
    float damper_ = 0.2f;
    float minDistance_ = 0.f;
    float maxDistance_ = 0.f;
};

}  // namespace engine
