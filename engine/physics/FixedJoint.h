#pragma once
// Holds two bodies (or a body and the world) in their relative pose.

#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {
public:
    template <class V>
    static void DescribeFields(V& v) { Joint::DescribeFields(v); }
};

}  // namespace engine
