#pragma once
// The driving side of a walking mech while the hero drives it. It moves nothing itself: each
// physics step it reads the move stick, the fire button and the quarter-turn buttons into a
// record for the mech's animation controller, whose animator walks and turns the body, and it
// plays the footsteps (their pitch by the stick) or the idle hum. It takes the place of the
// driving controllers' common step: no regeneration and no drowning warning; a mech that
// sinks too deep puts its pilot out instead. Boarded it stands up, left it sits down.
//
// The spider keeps its body eased onto the surface under it (upright again off an edge) and
// turns its upper part after the camera; the big-foot shows its two quarter-turn buttons and
// plays its turn sounds, the footsteps silent meanwhile.

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/mech/MechInputs.h"

namespace game {

class DrivableMech;
class InputManager;
class MechAnimationController;

class MechController : public VehicleController {
public:
    // --- fields, in declaration order
    uint32_t GroundMask = ~0u;
    engine::AudioClipHandle FootStepsClip;
    engine::AudioClipHandle IdleClip;
    engine::AudioClipHandle StadUp;
    engine::AudioClipHandle SitDown;
    // The idle clip's pitch, and its restart delay in seconds.
    float IdlePitch = 0.8f;
    float minMovePitch = 0.4f;
    float maxMovePitch = 1.2f;
    // Seconds left of a turn sound; the footsteps are silent meanwhile.
    float timerForSpecialSound = 0.f;
    engine::Ref<game::DrivableMech> drivableMech;
    engine::Ref<MechAnimationController> animationController;
    engine::Ref<game::InputManager> inputManager;
    MechInputs inputs;

    game::VehicleType GetVehicleType() const override { return game::VehicleType::Mech; }
    void Init(game::DrivableVehicle* drivableVehicle) override;
    void OnPhysicsStep() override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    virtual void Footsteps();

    // The footstep pitch for a move stick (the turning-on-the-spot, walking and running shares).
    static float FootstepPitch(glm::vec2 move, float minMovePitch, float maxMovePitch);

    template <class V>
    static void DescribeFields(V& v) {
        VehicleController::DescribeFields(v);
        v.Field("GroundMask", &MechController::GroundMask);
        v.Field("FootStepsClip", &MechController::FootStepsClip);
        v.Field("IdleClip", &MechController::IdleClip);
        v.Field("StadUp", &MechController::StadUp);
        v.Field("SitDown", &MechController::SitDown);
        v.Field("IdlePitch", &MechController::IdlePitch);
        v.Field("minMovePitch", &MechController::minMovePitch);
        v.Field("maxMovePitch", &MechController::maxMovePitch);
    }

protected:
    void PlayAtController(const engine::AudioClipHandle& clip);
};

class MechSpiderController : public MechController {
public:
    engine::Ref<engine::Transform> cameraTransform;
    glm::quat targetRotation{1.f, 0.f, 0.f, 0.f};

    void Init(game::DrivableVehicle* drivableVehicle) override;
    void OnPhysicsStep() override;
    // The body eased toward the surface, the upper part after the camera.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        MechController::DescribeFields(v);
    }
};

class MechBigfootController : public MechController {
public:
    engine::AudioClipHandle toSideRotation;
    engine::AudioClipHandle toBackRotation;

    void Init(game::DrivableVehicle* drivableVehicle) override;
    void Footsteps() override;

    template <class V>
    static void DescribeFields(V& v) {
        MechController::DescribeFields(v);
        v.Field("toSideRotation", &MechBigfootController::toSideRotation);
        v.Field("toBackRotation", &MechBigfootController::toBackRotation);
    }

private:
    void PlayTurnSound(const engine::AudioClipHandle& clip);
};

}  // namespace game
