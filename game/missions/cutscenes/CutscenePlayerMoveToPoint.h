#pragma once
// A cutscene step that walks the hero to a point on the navigation mesh: once he is out of any
// vehicle, his own controls are taken from him and his navigation agent leads him, the
// locomotion following the agent's path, until he stands within reach of the point.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/input/InputFilter.h"
#include "game/missions/cutscenes/Cutscene.h"

namespace game {

class Player;

class CutscenePlayerMoveToPoint : public Cutscene {
public:
    // Seconds between the walk's looks at the hero (also while he is still getting out).
    static constexpr float CheckPeriod = 0.25f;

    float MoveSpeed = 1.f;
    engine::Ref<engine::Transform> StartPosition;  // not read
    engine::Ref<engine::Transform> EndPosition;
    float DistanceToPoint = 0.5f;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<Player> player;
    engine::Ref<engine::NavMeshAgent> agent;
    InputFilter velocityFilter{10, 1.f};

    void StartScene() override;
    void EndScene(bool isCheck) override;
    // The hero's steering along the agent's path.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        Cutscene::DescribeFields(v);
        v.Field("MoveSpeed", &CutscenePlayerMoveToPoint::MoveSpeed);
        v.Field("StartPosition", &CutscenePlayerMoveToPoint::StartPosition);
        v.Field("EndPosition", &CutscenePlayerMoveToPoint::EndPosition);
        v.Field("DistanceToPoint", &CutscenePlayerMoveToPoint::DistanceToPoint);
    }

private:
    engine::Routine Walk();
    // The hero is in, or getting into or out of, a vehicle.
    bool HeroBusyWithVehicle() const;
    bool Arrived() const;

    engine::RoutineHandle walking{};
    // The agent leads: the hero's controls are off.
    bool leading = false;
    // The agent's own ways, given back at the end.
    struct AgentSettings {
        bool updatePosition = true;
        bool updateRotation = true;
        float speed = 0.f;
    } agentSettings;
    bool agentTaken = false;
};

}  // namespace game
