#pragma once
// Sits on an extra collider of a vehicle (a bumper, a trailer) and hands each collision it
// takes to the vehicle's own contact handler, so that it sounds and hurts like the body.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
struct Collision;
}

namespace game {

class DrivableVehicle;

class OnCollisionEnterRerouting : public engine::Component {
public:
    engine::Ref<DrivableVehicle> Reciever;

    void OnCollisionBegin(const engine::Collision& c) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Reciever", &OnCollisionEnterRerouting::Reciever);
    }
};

}  // namespace game
