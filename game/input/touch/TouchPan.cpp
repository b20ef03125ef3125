/*
 * Decides each frame whether the touches amount to a pan, with Operations as the running evidence.
 * DetectTouches claims and frees fingers, then GameUpdate adjusts the count: moving frames raise
 * it, time lowers it, and two fingers moving against each other hold it at zero. A single claimed
 * finger is lifted to four at once, while two have to earn it by moving the same way.
 */
#include "game/input/touch/TouchPan.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

namespace game {

namespace {

bool Ended(const SimTouch* t) { return !t || t->Status == TouchStatus::End || t->Status == TouchStatus::Invalid; }

}  // namespace

void Pan::Init(TouchProcessor* processor) {
    BaseControl::Init(processor);
    Side = ControlSide::Arbitrary;
    Priority = 2;
}

void Pan::DetectTouches() {
    const SimTouch* t0 = TouchAt(0);
    const SimTouch* t1 = TouchAt(1);
    const auto recordStarts = [&] {
        if (t0) start0 = t0->Position;
        if (t1) start1 = t1->Position;
    };
    if (TouchIndex == -1 && t0 && t0->Status == TouchStatus::Start && Contains(t0->Position)) {
        TouchIndex = 0;
        recordStarts();
    }
    // The second finger may land anywhere; it is the first finger's start that has to lie inside
    // the rectangle.
    if (TouchIndexAux == -1 && t1 && t1->Status == TouchStatus::Start && t0 &&
        t0->Status != TouchStatus::Invalid && Contains(t0->StartPosition)) {
        TouchIndexAux = 1;
        recordStarts();
    }
    if (TouchIndex != -1 && Ended(t0)) TouchIndex = -1;
    if (TouchIndexAux != -1 && Ended(t1)) TouchIndexAux = -1;
    Active = TouchIndex != -1 || TouchIndexAux != -1;
}

void Pan::TrackTwoFingers(const SimTouch& first, const SimTouch& second, float dt) {
    const engine::Vec2 dir0 = engine::Vector::Normalized(first.Position - start0);
    const engine::Vec2 dir1 = engine::Vector::Normalized(second.Position - start1);
    // At a frame time of 0.02 s each origin moves a fifth of the way to its finger, so the
    // directions follow recent movement. The clamp keeps a long frame from carrying the origin
    // past the finger.
    const float follow = std::clamp(10.f * dt, 0.f, 1.f);
    start0 += (first.Position - start0) * follow;
    start1 += (second.Position - start1) * follow;
    const float dot = engine::Vector::Dot(dir0, dir1);
    if (dot < 0.8f) Operating = false;
    if (dot < 0) negTimeout = PinchTimeout;
}

void Pan::GameUpdate() {
    DetectTouches();
    const SimTouch* finger = Active ? TouchAt(TouchIndex != -1 ? TouchIndex : TouchIndexAux) : nullptr;
    if (!finger) {
        OperationTimer = 0;
        Operations = 0;
        Operating = false;
        decayTimer = 0;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    PanPosition = finger->Position + offset;
    // Set before TrackTwoFingers, which may clear it again, and read after it when the count is
    // raised.
    Operating = finger->Status == TouchStatus::Moving;

    const bool twoFingers = TouchIndex != -1 && TouchIndexAux != -1;
    if (!twoFingers) Operations = std::max(Operations, 4);
    else if (DoublePan && TouchAt(TouchIndex) && TouchAt(TouchIndexAux))
        TrackTwoFingers(*TouchAt(TouchIndex), *TouchAt(TouchIndexAux), dt);

    OperationTimer += dt;
    if (Operating) Operations = std::min(Operations + 1, MaxOperations);
    decayTimer += dt;
    // A loop, because a long frame can span several periods: 0.25 s from zero takes off two
    // operations and leaves 0.05 s.
    while (decayTimer >= OperationDecayPeriod) {
        decayTimer -= OperationDecayPeriod;
        Operations = std::max(Operations - 1, 0);
    }
    if (negTimeout > 0) {
        negTimeout -= dt;
        Operations = 0;
    }
    if (twoFingers && !DoublePan) Operations = 0;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Pan, "Pan");
