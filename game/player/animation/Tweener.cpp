/*
 * Runs timed moves and turns of transforms from one shared list. MoveTo and RotateTo append a
 * tween with its start pose, and each physics step advances the list, calls the callbacks of
 * tweens that are done and then removes them. Instance hands out the single live tweener, which
 * OnCreate also registers.
 */
#include "game/player/animation/Tweener.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/camera/CameraInstance.h"

ENGINE_REGISTER_COMPONENT(game::Tweener, "Tweener");

namespace game {

engine::Ref<Tweener> Tweener::instance;

// With Time 2 and Timeout 0.5 this is 0.25; a Time of zero or less gives 1, so the first update
// lands on the target.
float Tweener::Tween::Progress() const { return Time > 0.f ? std::clamp(Timeout / Time, 0.f, 1.f) : 1.f; }

void Tweener::TweenPos::Update(float dt) {
    Timeout += dt;
    if (engine::Transform* t = Transform.Get()) t->SetPosition(engine::Vector::Lerp(StartPos, TargetPos, Progress()));
}

void Tweener::TweenRot::Update(float dt) {
    Timeout += dt;
    if (engine::Transform* t = Transform.Get()) t->SetRotation(engine::Quaternion::Slerp(StartRot, TargetRot, Progress()));
}

Tweener& Tweener::Instance() {
    if (Tweener* live = instance.Live()) return *live;
    Tweener& made = CameraInstance::CreateInstance<Tweener>(ObjectName);
    instance.Reset(&made);
    return made;
}

void Tweener::OnCreate() {
    instance.Reset(this);
    tweens.clear();
    finishedTweens.clear();
}

void Tweener::MoveTo(engine::Transform& trans, const glm::vec3& targetPos, float time, OnFinish onFinish) {
    auto tween = std::make_shared<TweenPos>();
    tween->Transform.Reset(&trans);
    tween->Time = time;
    tween->callback = std::move(onFinish);
    // Taken at the call, not at the first step, so later movement by others does not shift the
    // start.
    tween->StartPos = trans.Position();
    tween->TargetPos = targetPos;
    tweens.push_back(std::move(tween));
}

void Tweener::RotateTo(engine::Transform& trans, const glm::quat& rot, float time, OnFinish onFinish) {
    auto tween = std::make_shared<TweenRot>();
    tween->Transform.Reset(&trans);
    tween->Time = time;
    tween->callback = std::move(onFinish);
    tween->StartRot = trans.Rotation();
    tween->TargetRot = rot;
    tweens.push_back(std::move(tween));
}

void Tweener::OnPhysicsStep() { Step(engine::Time::DeltaTime()); }

void Tweener::Step(float dt) {
    // A callback may add tweens, or end this tweener: the pass walks a copy and the tweener
    // is found again after each callback.
    const engine::Ref<Tweener> self(this);
    const std::vector<std::shared_ptr<Tween>> pass = tweens;
    for (const std::shared_ptr<Tween>& tween : pass) {
        // A tween whose transform is gone has nothing left to move.
        if (!tween->Transform.Live()) {
            // Dropped without calling its callback.
            finishedTweens.push_back(tween);
            continue;
        }
        tween->Update(dt);
        // Checked after Update, so the transform already stands on its target when the callback
        // runs.
        if (tween->Timeout < tween->Time) continue;
        finishedTweens.push_back(tween);
        if (tween->callback) {
            const OnFinish callback = tween->callback;
            callback();
            // The members may be gone with the tweener, so nothing below may touch them.
            if (!self.Live()) return;
        }
    }
    // Removed by pointer after the pass, so tweens added by callbacks stay and get their first
    // update in the next step.
    for (const std::shared_ptr<Tween>& done : finishedTweens)
        std::erase(tweens, done);
    finishedTweens.clear();
}

}  // namespace game
