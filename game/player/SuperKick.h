#pragma once
// The hero's super kick. While a kick runs, nobody gets into a vehicle.

#include "engine/core/Component.h"

namespace game {

class SuperKick : public engine::Component {
public:
    // A kick is running.
    static inline bool isInKickState = false;

    template <class V>
    static void DescribeFields(V&) {}
};

}  // namespace game
