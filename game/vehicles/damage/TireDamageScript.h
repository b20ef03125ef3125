#pragma once
// A tyre that bursts. Its trigger sits at the wheel; struck by anything solid while the car
// goes faster than `TirePopSpeed` (miles per hour), the tyre's model goes, a loose burst tyre
// from the pool takes its place and the wheel runs on its rim. The burst tyre goes back to the
// pool with the car, which comes back with the tyre whole.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace engine {
class Collider;
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace game {

class SpeedCalculator;

class TireDamageScript : public engine::Component {
public:
    // --- editor-set, in declaration order
    float Speed = 0.f;
    engine::Ref<SpeedCalculator> Player;
    engine::Ref<engine::SceneObject> TireMesh;
    engine::TemplateRef TireRigid;
    engine::Ref<engine::WheelCollider> TheWheelCollider;
    engine::Ref<engine::SceneObject> PopedTireSpawnPos;
    float TirePopSpeed = 0.f;

    // The loose tyre of the last burst, while it is out.
    engine::Ref<engine::SceneObject> popedTire;

    // Whether the tyre has burst and not been mended since.
    bool Burst() const { return burst; }
    // Puts the tyre back: the loose one to the pool, the model shown, the wheel at its size
    // and the trigger on again.
    void Mend();

    void OnTriggerBegin(engine::Collider& other) override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Speed", &TireDamageScript::Speed);
        v.Field("Player", &TireDamageScript::Player);
        v.Field("TireMesh", &TireDamageScript::TireMesh);
        v.Field("TireRigid", &TireDamageScript::TireRigid);
        v.Field("TheWheelCollider", &TireDamageScript::TheWheelCollider);
        v.Field("PopedTireSpawnPos", &TireDamageScript::PopedTireSpawnPos);
        v.Field("TirePopSpeed", &TireDamageScript::TirePopSpeed);
    }

private:
    void Pop();
    bool burst = false;
    float wheelRadius = 0.f;
};

}  // namespace game
