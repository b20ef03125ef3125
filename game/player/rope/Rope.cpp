/*
 * Draws the rope as a state machine. The three Shoot methods place it at the hand, choose the end
 * point and go through StartShot, which builds the curve and stamps startTime. OnFrame then keeps
 * the rope at the hand, turns it towards the end and advances the phase: increasing,
 * straightening, then decreasing after a hit or dragDecreasing after a miss. The decreasing phase
 * has no time limit and holds the taut line until Decrease, Disable or another shot. OnCreate must
 * run before a shot, since it finds the renderer and sets up maker.
 */
#include "game/player/rope/Rope.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"

ENGINE_REGISTER_COMPONENT(game::RopeNamespace::Rope, "Rope");

namespace game::RopeNamespace {

namespace {
// A tenth of a turn every 0.1 along the rope, at most 0.1 wide, over its first 20 units.
constexpr float kPhiSpeed = 0.6283185f;
constexpr float kMaxR = 0.1f;
constexpr float kMaxL = 20.f;
constexpr float kDz = 0.1f;
float RopeNow() { return float(engine::Time::GameTime()); }
}  // namespace

void Rope::OnCreate() {
    state = State::disabled;
    lr.Reset(GetComponent<engine::LineRenderer>());
    if (engine::LineRenderer* line = lr.Get()) {
        mat = line->SharedMaterial();
        // The points are the rope's own axes.
        line->UseWorldSpace = false;
    }
    maker = RopePointsMaker(kPhiSpeed, kMaxR, kMaxL, kDz);
    SetLineVisible(false);
}

void Rope::SetLineVisible(bool visible) {
    if (engine::LineRenderer* line = lr.Get()) line->SetEnabled(visible);
}

bool Rope::RopeEnabled() const {
    const engine::LineRenderer* line = lr.Get();
    // Also false when there is no line renderer.
    return line && line->Enabled();
}

glm::vec3 Rope::target() const {
    // The offset is added in world axes and doesn't turn with the moving transform.
    if (const engine::Transform* moving = movingTarget.Get()) return moving->Position() + offset;
    return staticTarget;
}

void Rope::SetRopeExpandProgress(float n) {
    if (mat) mat->SetFloat(ProgressProperty, n);
}

void Rope::PlaceAtHand() {
    if (const engine::Transform* hand = HookPlaceholder.Get()) GetTransform().SetPosition(hand->Position());
}

void Rope::StartShot(float incTime, float strTime, float distance) {
    increasingTime = incTime;
    straighteningTime = strTime;
    const std::vector<glm::vec3>& points = maker.CreateCurve(distance);
    if (engine::LineRenderer* line = lr.Get()) line->SetPositions(points);
    // Both timed phases of the shot are measured from this one stamp.
    startTime = RopeNow();
    state = State::increasing;
    SetLineVisible(true);
}

void Rope::ShootTarget(const glm::vec3& target_, float incTime, float strTime, bool useDelay) {
    (void)useDelay;
    PlaceAtHand();
    engine::Transform& self = GetTransform();
    self.LookAt(target_);
    movingTarget.Reset(nullptr);
    const float distance = glm::distance(self.Position(), target_);
    if (!(distance > 1.f)) return;
    failShoot = false;
    staticTarget = target_;
    StartShot(incTime, strTime, distance);
}

void Rope::ShootMovingTarget(engine::Transform& target_, const glm::vec3& offset_, float incTime, float strTime,
                             bool useDelay) {
    (void)useDelay;
    PlaceAtHand();
    engine::Transform& self = GetTransform();
    self.LookAt(target_.Position());
    movingTarget.Reset(&target_);
    offset = offset_;
    failShoot = false;
    // target() reads movingTarget and offset, so both must be set before this distance is taken.
    StartShot(incTime, strTime, glm::distance(self.Position(), target()));
}

void Rope::ShootFail(const glm::vec3& direction, float maxDistance, float incTime, float strTime, bool useDelay) {
    (void)useDelay;
    PlaceAtHand();
    engine::Transform& self = GetTransform();
    failShoot = true;
    // A zero direction gives no rotation to look along, so the old one is kept.
    if (glm::length(direction) > 0.f) self.SetRotation(engine::Quaternion::LookRotation(direction));
    // The rope is its own moving target: the end is its position plus offset, which carries the
    // missed shot along with the hand.
    movingTarget.Reset(&self);
    offset = direction * maxDistance;
    StartShot(incTime, strTime, glm::length(offset));
}

void Rope::Disable() {
    state = State::disabled;
    SetLineVisible(false);
}

void Rope::Decrease() {
    // OnFrame measures the retraction from startTime, so the stamp of the shot has to be replaced.
    startTime = RopeNow();
    state = State::dragDecreasing;
}

void Rope::OnFrame() {
    if (state == State::disabled || state == State::fail) return;
    PlaceAtHand();
    engine::Transform& self = GetTransform();
    const glm::vec3 end = target();
    // With the end at the rope's own position there is no direction to turn to.
    if (glm::distance(end, self.Position()) > 0.f) self.LookAt(end);
    engine::LineRenderer* line = lr.Get();
    const float now = RopeNow();
    switch (state) {
    case State::increasing:
        // Started at 10 with increasingTime 0.5, a frame at 10.25 gives 0.5. The points stay as
        // they are in this phase; only the material's progress changes.
        t = std::clamp((now - startTime) / increasingTime, 0.f, 1.f);
        SetRopeExpandProgress(t);
        if (t >= 1.f) state = State::straightening;
        break;
    case State::straightening: {
        // The helix phase is subtracted because startTime is not renewed between the two: with
        // both times 0.5 and a start at 10, a frame at 10.75 gives 0.5.
        t = std::clamp((now - startTime - increasingTime) / straighteningTime, 0.f, 1.f);
        const std::vector<glm::vec3>& points = maker.straighteningPoints(t);
        if (line) line->SetPositions(points);
        if (t >= 1.f) {
            state = failShoot ? State::dragDecreasing : State::decreasing;
            if (line) {
                // At progress 1 the points all lie on the axis, so two are enough: the hand at the
                // local origin and the end.
                line->SetPositionCount(2);
                line->SetPosition(0, glm::vec3(0.f));
            }
        }
        break;
    }
    case State::decreasing:
        // The line's points are in the rope's own axes, so the world end is converted, after the
        // rope has been moved and turned for this frame.
        if (line) line->SetPosition(1, self.InverseTransformPoint(end));
        break;
    case State::dragDecreasing:
        t = std::clamp((now - startTime) / dragDecreasingTime, 0.f, 1.f);
        SetRopeExpandProgress(1.f - t);
        if (t >= 1.f) Disable();
        break;
    default:
        break;
    }
}

}  // namespace game::RopeNamespace
