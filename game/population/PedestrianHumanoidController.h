#pragma once
// The pedestrian controller (the Pedestrian kind): the NPC walks along a line of the pavement
// graph from one point to the next, and at each point's reach routes on to a neighbour, so it
// never leaves the graph. Blocked for more than four seconds it turns back. The traffic manager
// starts its walk where it spawned it; an NPC switched to this kind elsewhere starts from the
// pavement point nearest to it, and one far from every pavement stands.

#include <cstdint>
#include <optional>

#include "game/population/SimpleHumanoidController.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

struct RoadPoint;

class PedestrianHumanoidController : public SimpleHumanoidController {
public:
    // Seconds standing in the way of something before the walker turns back.
    static constexpr float StayTimeout = 4.f;
    static constexpr float SlowUpdatePeriod = 0.5f;

    // --- run-time state
    std::optional<SlowUpdateProc> slowUpdateProc;
    // Points of the traffic manager's pavement network, which outlives every walker.
    RoadPoint* currentFromPoint = nullptr;
    RoadPoint* currentToPoint = nullptr;
    int32_t currentLine = 1;  // counted from 1
    float stayingTime = 0.f;

    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;
    // The walk from `from` to `to` on sidewalk line `line`; before or after Init.
    void InitPedestrianPath(RoadPoint* from, RoadPoint* to, int32_t line);
    // The move point: the end of the current line.
    void RecalcMovePoint();

    void OnCreate() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        SimpleHumanoidController::DescribeFields(v);
    }

private:
    void SlowUpdate();
};

}  // namespace game
