#pragma once
// The siren, roof lights and map marks of a police car. For now only its presence counts: the
// traffic manager lists every car that carries one among the scene's police vehicles.

#include "engine/core/Component.h"
#include "game/runtime/IInitable.h"

namespace game {

class PoliceSiren : public engine::Component, public IInitable {
public:
    // Set on the template: clearing the police around a point leaves this car alone.
    bool playerIsdDriving = false;

    void Init() override {}
    void DeInit() override {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("playerIsdDriving", &PoliceSiren::playerIsdDriving);
    }
};

}  // namespace game
