#pragma once
// Feeds a mech's animator from its pilot's input: "Forward" and "Turn" from the move stick
// (the animator's clips walk and turn the body, nothing else moves it), one quarter or half
// turn trigger at a time ("Right90", "Left90", "Turn180"), armed again only once the turn
// buttons are let go and the stick is not pulled fully back, and the shooting pose
// ("MakeShoot") while the pilot fires standing still toward a side the guns may shoot. A
// spider's animator takes only the walk parameters. The mech stands up ("Up") as it is
// boarded and sits down ("Down") as it is left, its animator switched off 2.8 s later.

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/vehicles/mech/MechInputs.h"

namespace game {

class DrivableMech;

class MechAnimationController : public engine::Component {
public:
    static constexpr const char* DisableAnimatorName = "DisableAnimator";
    static constexpr float DisableAnimatorDelay = 2.8f;

    // --- fields, in declaration order
    bool isSpider = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<game::DrivableMech> drivableMech;
    int32_t TurnHash = 0, ForwardHash = 0, UpHash = 0, DownHash = 0, Right90Hash = 0, Left90Hash = 0, Turn180Hash = 0,
            makeShootHash = 0;
    bool makeShoot = false;
    bool buttonsAvailableForUse = true;

    void OnCreate() override;
    // Upright (its heading kept), the animator on and "Up".
    void StandUp();
    // "Down", and the animator off 2.8 s later.
    void Down();
    // Each physics step: the input into the animator's parameters and triggers.
    void Move(MechInputs inputs);
    void DisableAnimator();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("isSpider", &MechAnimationController::isSpider);
        v.Method("DisableAnimator", &MechAnimationController::DisableAnimator);
    }
};

}  // namespace game
