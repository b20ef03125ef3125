#pragma once
// The rider's pedalling on a bicycle, played by the bicycle's own animator: on the first frame
// with the hero in the seat the sitting starts ("Enter", then "Sit" `TimeToSit` later, which
// lets him pedal), his skeleton blended onto the bicycle's driver skeleton over 0.3 s; each
// frame the animator takes the steering ("Steer", 0 full left to 1 full right), the pedalling
// ("Direction"), the speed ("Speed") and reversing ("Revers"). Lives on the bicycle's
// controller.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class BikeController;
class PlayerInteractionsManager;

class BikeAnimatorController : public engine::Component {
public:
    static constexpr float TweakTime = 0.3f;

    // Seconds of "Enter" before "Sit".
    float TimeToSit = 1.f;
    bool sit = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<game::BikeController> bikeController;
    bool isTweaking = false;
    engine::Ref<game::PlayerInteractionsManager> playerInteractionsManager;
    float tweakingTimer = 0.f;
    bool forcePos = false;  // not read

    // Bound to the bicycle's animator: the rider may not pedal until he sits.
    virtual void Init(engine::Animator* bikeAnimator);
    // The animator back to its pose and off.
    virtual void DeInit();

    void OnFrame() override;
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TimeToSit", &BikeAnimatorController::TimeToSit);
        v.Field("forcePos", &BikeAnimatorController::forcePos);
    }

private:
    engine::Routine Sitting();
    engine::RoutineHandle sitting;
};

}  // namespace game
