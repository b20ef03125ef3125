/*
 * Runs a mech while it is driven: each physics step reads the controls into one shared inputs
 * value, which feeds the animation controller and chooses the engine source's sound. The base
 * controller covers boarding, footsteps, water and leaving. The big-foot puts turn sounds in front
 * of the footsteps, using a timer that holds the footsteps back. The spider works out a target
 * rotation from the ground in the physics step and eases toward it in each frame. Calls that may
 * destroy the controller are followed by a lookup of its id.
 */
#include "game/vehicles/mech/MechController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"
#include "game/input/panels/VehicleControlPanels.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/targeting/TargetManager.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/mech/MechAnimationController.h"

namespace game {

// --- the common mech controller -------------------------------------------------------------

void MechController::Init(game::DrivableVehicle* drivableVehicle) {
    // The id can still be checked if the base Init destroys this object; reading a member then
    // would not be valid.
    const engine::ObjectId self = Id();
    VehicleController::Init(drivableVehicle);
    if (!engine::Object::Resolve(self)) return;
    drivableMech.Reset(dynamic_cast<game::DrivableMech*>(drivableVehicle));
    inputManager.Reset(&InputManager::Instance());
    animationController.Reset(GetComponentInParent<MechAnimationController>());
    // Input and sound timer start from nothing, so a previous ride leaves no held button or pause
    // behind.
    inputs = MechInputs{};
    timerForSpecialSound = 0.f;
    if (MechAnimationController* animation = animationController.Get()) {
        animation->SetEnabled(true);
        animation->StandUp();
    }
    PlayAtController(StadUp);
}

void MechController::PlayAtController(const engine::AudioClipHandle& clip) {
    if (!clip) return;
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlayCustomClipAtPoint(GetTransform().Position(), clip);
}

void MechController::OnPhysicsStep() {
    if (!IsInitialized) return;
    const engine::ObjectId self = Id();
    // Deep water puts the pilot out before any input is read. That can end this controller at
    // once, hence the check that follows.
    if (const game::DrivableMech* mech = drivableMech.Get(); mech && mech->DeepInWater) {
        if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) entry->GetOutFromVehicle(false);
        if (!engine::Object::Resolve(self) || !IsInitialized) return;
    }
    // Runs before the new input is read, so the sound follows the move of the previous step.
    Footsteps();
    const InputManager* input = inputManager.Get();
    inputs.move = input ? input->GetInput<engine::Vec2>(InputType::Move, engine::Vec2(0.f)) : glm::vec2(0.f);
    inputs.fire = Controls::GetButton("Fire");
    inputs.right90 = Controls::GetButton("TurnRight");
    inputs.left90 = Controls::GetButton("TurnLeft");
    if (MechAnimationController* animation = animationController.Get()) animation->Move(inputs);
}

void MechController::DeInit(DeInitCallback callbackAfterDeInit) {
    if (engine::Body* body = MainRigidbody.Get()) body->ResetInertiaTensor();
    // The zero move is sent before Down, so that the mech does not sit down with its walk
    // parameters still set.
    inputs.move = glm::vec2(0.f);
    if (MechAnimationController* animation = animationController.Get()) {
        animation->Move(inputs);
        animation->Down();
    }
    PlayAtController(SitDown);
    if (engine::AudioSource* source = EngineAudioSource.Get()) source->Stop();
    // Dropped only after their last use above; the base then finishes the let-go and receives the
    // callback.
    drivableMech.Reset();
    animationController.Reset();
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

// Scales the pitch between its limits by how far the stick is pushed, weighted by direction. With
// limits 1 and 1.6, full sideways (1, 0) has weight 1.2 and gives 1.6, and full forward (0, 1) has
// weight 1 and gives 1.5. A full diagonal (1, 1) has length 1.41, so its weight of 0.7 brings it
// to about 1.5 instead of past the limit.
float MechController::FootstepPitch(glm::vec2 move, float minPitch, float maxPitch) {
    const float x = std::abs(move.x), y = std::abs(move.y), m = glm::length(move);
    const float k = y <= 0.45f && x >= 0.75f ? 1.2f : (m < 1.25f ? 1.f : 0.7f);
    return minPitch + m * k * (maxPitch - minPitch) / 1.2f;
}

void MechController::Footsteps() {
    // While a turn sound is playing its time is counted down here and the clip is left alone;
    // otherwise the footsteps or the idle sound would replace it.
    if (timerForSpecialSound > 0.f) {
        timerForSpecialSound -= engine::Time::FixedDeltaTime();
        return;
    }
    engine::AudioSource* source = EngineAudioSource.Get();
    if (!source) return;
    // A dead zone of 0.2 on each axis keeps slight stick drift on the idle sound.
    const bool moving = std::abs(inputs.move.x) > 0.2f || std::abs(inputs.move.y) > 0.2f;
    if (moving) {
        const float pitch = FootstepPitch(inputs.move, minMovePitch, maxMovePitch);
        source->SetClip(FootStepsClip);
        source->SetPitch(pitch);
        // The pitch also serves as the delay in seconds before the start. Without the two checks
        // each physics step would schedule the sound again.
        if (!source->IsPlaying() && !source->IsScheduled()) source->PlayScheduled(engine::AudioSettings::DspTime() + pitch);
        return;
    }
    const MechAnimationController* animation = animationController.Get();
    // The idle sound needs a live, enabled animation controller; without one the source keeps what
    // it had.
    if (!animation || !animation->IsActiveAndEnabled()) return;
    source->SetClip(IdleClip);
    source->SetPitch(IdlePitch);
    if (!source->IsPlaying() && !source->IsScheduled()) source->PlayScheduled(engine::AudioSettings::DspTime() + IdlePitch);
}

// --- the big-foot ----------------------------------------------------------------------------

void MechBigfootController::Init(game::DrivableVehicle* drivableVehicle) {
    const engine::ObjectId self = Id();
    MechController::Init(drivableVehicle);
    if (!engine::Object::Resolve(self)) return;
    // The side-turn buttons are switched on for this kind of mech only, after the common setup.
    if (MechControlPanel* panel = MechControlPanel::Instance()) panel->EnableToSideRotationButtons();
}

void MechBigfootController::PlayTurnSound(const engine::AudioClipHandle& clip) {
    engine::AudioSource* source = EngineAudioSource.Get();
    if (!source || !clip) return;
    source->SetPitch(1.f);
    source->SetClip(clip);
    source->Play();
    // At pitch 1 the clip lasts exactly its length, so a 1 s clip holds the footsteps back for
    // about 50 steps of 0.02 s.
    timerForSpecialSound = clip->length;
}

void MechBigfootController::Footsteps() {
    // Once a side turn has started its sound, the timer is above 0 and the backward turn below is
    // skipped. The same test stops a held button from restarting the clip in each step.
    if ((inputs.right90 || inputs.left90) && timerForSpecialSound <= 0.f) PlayTurnSound(toSideRotation);
    if (inputs.move.y <= -0.8f && timerForSpecialSound <= 0.f) PlayTurnSound(toBackRotation);
    // Called even after a turn sound has started, because the countdown of the timer happens
    // there.
    MechController::Footsteps();
}

// --- the spider ------------------------------------------------------------------------------

void MechSpiderController::Init(game::DrivableVehicle* drivableVehicle) {
    const engine::ObjectId self = Id();
    MechController::Init(drivableVehicle);
    if (!engine::Object::Resolve(self)) return;
    const engine::Camera* camera = TargetManager::SceneCamera();
    cameraTransform.Reset(camera ? &camera->GetTransform() : nullptr);
    // Starts from the present rotation, so a frame drawn before the first physics step does not
    // swing the body toward a stale target.
    if (const engine::Body* body = MainRigidbody.Get()) targetRotation = body->Rotation();
}

void MechSpiderController::OnPhysicsStep() {
    const engine::ObjectId self = Id();
    MechController::OnPhysicsStep();
    // The base step may have put the pilot out in deep water, which ends the ride before the
    // ground is probed.
    if (!engine::Object::Resolve(self) || !IsInitialized) return;
    const engine::Body* body = MainRigidbody.Get();
    if (!body) return;
    const glm::quat rotation = body->Rotation();
    const glm::vec3 up = rotation * glm::vec3(0.f, 1.f, 0.f);
    engine::RaycastHit hit;
    // The ray goes 2 m along the body's own down, not the world's, so a tilted spider keeps
    // finding the slope it stands on.
    if (engine::Physics::Raycast(body->Position(), -up, &hit, 2.f, GroundMask)) {
        // The shortest turn from the body's up to the ground normal is put on top of the current
        // rotation. A level spider meeting a 30 degree slope is tilted by 30 degrees without an
        // added spin about its own up axis.
        targetRotation = engine::Quaternion::FromToRotation(up, hit.normal) * rotation;
    } else {
        // Off an edge it rights itself, keeping its heading.
        const glm::vec3 forward = rotation * glm::vec3(0.f, 0.f, 1.f);
        const glm::vec3 level(forward.x, 0.f, forward.z);
        // A spider pointing straight up or down has no level heading to look along, so it falls
        // back to the identity rotation.
        targetRotation = glm::length(level) > 0.00001f ? engine::Quaternion::LookRotation(level) : engine::Quaternion::Identity;
    }
}

void MechSpiderController::OnFrame() {
    if (!IsInitialized) return;
    engine::Body* body = MainRigidbody.Get();
    if (!body) return;
    engine::Transform& t = body->GetTransform();
    // Moves a share of the remaining way each frame: at 60 frames a second 5 * dt is about 0.083,
    // a twelfth. This smooths the jumps between the targets set by physics steps.
    t.SetRotation(engine::Quaternion::Lerp(t.Rotation(), targetRotation, 5.f * engine::Time::DeltaTime()));
    const game::DrivableMech* mech = drivableMech.Get();
    engine::Transform* part = mech ? mech->rotatedPart.Get() : nullptr;
    const engine::Transform* camera = cameraTransform.Get();
    if (!part || !camera) return;
    // The aim point lies 100 m behind the camera: from (0, 5, 0) looking along +Z it is (0, 5,
    // -100). The part's forward axis turns there, so its back faces the way the camera looks.
    const glm::vec3 towards = camera->Position() - 100.f * camera->Forward() - part->Position();
    // The body's up is used so that the upper part leans with the hull on a slope. A zero vector
    // has no direction to look along and is skipped.
    if (glm::length(towards) > 0.00001f) part->SetRotation(engine::Quaternion::LookRotation(towards, t.Up()));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MechController, "MechController");
ENGINE_REGISTER_COMPONENT(game::MechSpiderController, "MechSpiderController");
ENGINE_REGISTER_COMPONENT(game::MechBigfootController, "MechBigfootController");
