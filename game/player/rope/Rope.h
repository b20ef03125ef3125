#pragma once
// The hero's rope as it is drawn: a line from the hand that shoots out as a shrinking helix
// (its material's "_Progress" growing), straightens, then stays taut to the hook (following a
// moving end) or, after a miss, retracts. The locomotion controller starts the shots; the
// drawing advances every frame on game time.

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/player/rope/RopePointsMaker.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game::RopeNamespace {

enum class State : int32_t {
    disabled = 0,
    increasing = 1,
    straightening = 2,
    decreasing = 3,
    dragDecreasing = 4,
    fail = 5,
};

inline constexpr engine::EnumEntry<State> kStateNames[] = {
    {State::disabled, "disabled"},           {State::increasing, "increasing"},
    {State::straightening, "straightening"}, {State::decreasing, "decreasing"},
    {State::dragDecreasing, "dragDecreasing"}, {State::fail, "fail"},
};
constexpr std::span<const engine::EnumEntry<State>> EnumMembers(State) { return kStateNames; }

class Rope : public engine::Component {
public:
    // The material value that shows how much of the shot is out.
    static constexpr const char* ProgressProperty = "_Progress";

    // --- fields, in declaration order
    // The hand the rope starts from.
    engine::Ref<engine::Transform> HookPlaceholder;
    State state = State::disabled;
    float StartDelay = 0.f;  // not read
    // Helix and straightening phases (replaced by each shot) and the retraction.
    float increasingTime = 0.5f;
    float straighteningTime = 0.5f;
    float dragDecreasingTime = 0.1f;
    float startTime = 0.f;
    bool failShoot = false;
    glm::vec3 staticTarget{0.f};
    // When set, the end is its position + offset.
    engine::Ref<engine::Transform> movingTarget;
    glm::vec3 offset{0.f};
    engine::MaterialPtr mat;
    engine::Ref<engine::LineRenderer> lr;
    RopePointsMaker maker;
    // Progress of the current phase.
    float t = 0.f;

    // A shot at a fixed point more than 1 away (nearer, nothing happens).
    void ShootTarget(const glm::vec3& target, float incTime, float strTime, bool useDelay);
    // A shot at a point that moves with `target`: its position + `offset`.
    void ShootMovingTarget(engine::Transform& target, const glm::vec3& offset, float incTime, float strTime,
                           bool useDelay);
    // A miss: a straight shot along `direction`, `maxDistance` long, that travels with the hand.
    void ShootFail(const glm::vec3& direction, float maxDistance, float incTime, float strTime, bool useDelay);
    void Disable();
    // Retracts the rope.
    void Decrease();
    // The line is visible.
    bool RopeEnabled() const;
    // The end point.
    glm::vec3 target() const;
    void SetRopeExpandProgress(float n);

    void OnCreate() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("HookPlaceholder", &Rope::HookPlaceholder);
        v.Field("StartDelay", &Rope::StartDelay);
        v.Field("increasingTime", &Rope::increasingTime);
        v.Field("straighteningTime", &Rope::straighteningTime);
        v.Field("dragDecreasingTime", &Rope::dragDecreasingTime);
    }

private:
    // The rope object at the hand.
    void PlaceAtHand();
    // The phase times, the helix for `distance` and the start of the helix phase.
    void StartShot(float incTime, float strTime, float distance);
    void SetLineVisible(bool visible);
};

}  // namespace game::RopeNamespace
