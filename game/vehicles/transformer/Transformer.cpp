/*
 * Runs the fold between robot and car as two timed routines started by one request method. Robot
 * to car waits, plays the fold, takes a car from the pool, lends it the robot's health and parents
 * the body to it; car to robot frees the body and returns the car first, and plays the animation
 * afterwards. The flag transformating shuts out new requests and, with currentForm, tells the
 * physics step when to grow the box. Calls into the pool, the seat or the animation code can
 * destroy this component, so a weak reference to itself is checked after them before members are
 * touched again.
 */
#include "game/vehicles/transformer/Transformer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/effects/CameraEffects.h"
#include "game/camera/effects/EffectManager.h"
#include "game/input/InputManager.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/transformer/CarTransformer.h"

ENGINE_REGISTER_COMPONENT(game::Transformer, "Transformer");

namespace game {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

float Now() { return float(engine::Time::GameTime()); }

void PlayAt(const glm::vec3& point, TypeOfSound sound) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(point, sound);
}

// Whether the collider belongs to the object or lies under it.
bool Under(const engine::Collider& collider, const engine::SceneObject* root) {
    return root && collider.GetTransform().IsChildOf(root->GetTransform());
}

}  // namespace

// Picks the sound by layer, then by impact, which must exceed 7. At impact 12 a SmallDynamic thing
// without a body gives CarHit, and from 30 up StrongCarHit. One with a body of mass 3 gives
// CarHitHuman, but only while hitTimer is below zero, and asks for the timer's restart; one of
// mass 5 or more stays silent. A Character sounds whatever the timer says.
TransformerHitSound TransformerHitSoundFor(const TransformerContact& other, float impact, float hitTimer) {
    const int32_t layer = other.layer;
    if (layer < 0 || layer == engine::Layers::NameToLayer("Terrain")) return {};
    if (impact <= Transformer::relativeSpeedForHitSmallDynamic) return {};
    if (layer == engine::Layers::NameToLayer("Character")) return {TypeOfSound::CarHitHuman, false};
    if (layer != engine::Layers::NameToLayer("SmallDynamic")) return {};
    if (!other.hasBody)
        return {impact < Transformer::relativeSpeedForStrongHit ? TypeOfSound::CarHit : TypeOfSound::StrongCarHit, false};
    if (other.bodyMass < Transformer::LightPropMass && hitTimer < 0.f) return {TypeOfSound::CarHitHuman, true};
    return {};
}

// --- start, Init and DeInit -------------------------------------------------------------------

void Transformer::OnStart() {
    const int terrain = engine::Layers::NameToLayer("Terrain");
    // The bit of the Terrain layer, which EnoughSpaceForCar takes out of its mask. The range test
    // keeps the shift defined for a layer number outside 0 to 31; the mask is then 0 and takes
    // nothing out.
    bigDynamicLayer = terrain >= 0 && terrain < 32 ? 1u << uint32_t(terrain) : 0u;
    Init(TransformerForm::Robot);
}

void Transformer::Init(TransformerForm form) {
    // The first call wins: if something has called Init with the Car form before OnStart runs,
    // OnStart's Init with Robot changes nothing. Only DeInit opens the way for another.
    if (inited) return;
    if (DebugLog) engine::Log::Info(InitedLine);
    if (engine::SceneObject* model = robotModel.Get()) model->SetActive(true);
    currentForm = form;
    mainAnimator.Reset(GetComponent<engine::Animator>());
    engine::SceneObject* shape = transformationModel.Get();
    transformAnimator.Reset(shape ? shape->GetComponentInChildren<engine::Animator>(true) : nullptr);
    mainController.Reset(GetComponent<AnimationController>());
    baseNpc.Reset(GetComponent<BaseNPC>());
    HitEntity* health = GetComponent<HitEntity>();
    owner.Reset(health ? health : GetComponentInChildren<HitEntity>(true));
    dontGoThroughThings.Reset(GetComponent<DontGoThroughThings>());
    rb.Reset(GetComponent<engine::Body>());
    if (engine::BoxCollider* box = transformationCollider.Get()) {
        // The box is measured once: after a DeInit it stands shrunk, and measuring it again
        // would leave a robot that folds into no room at all.
        if (!boxMeasured) {
            trColSize = box->Size();
            trColCenter = box->Center();
            boxMeasured = true;
        }
        // The measured size lives on in trColSize; the box itself stays at zero and disabled until
        // a fold grows it.
        box->SetSize(glm::vec3(0.f));
        SetBoxShown(false);
    }
    inited = true;
}

void Transformer::DeInit() {
    // Routines stop before anything is taken apart, so that none wakes from its wait later and
    // works on a robot that has been put away.
    StopAllRoutines();
    transformating = false;
    // A car left standing for the robot (the hero died at its wheel) would go on sharing his
    // health: it goes back to the pool.
    if (car.Get()) {
        // The body leaves the car before the car goes back, or it would travel into the pool as
        // the car's child. A body parented to something else is left where it is.
        if (GetTransform().Parent() == &car->GetTransform()) GetTransform().SetParent(nullptr, true);
        GiveCarBack();
    }
    SetBoxShown(false);
    if (engine::SceneObject* shape = transformationModel.Get()) shape->SetActive(false);
    inited = false;
}

void Transformer::SetBoxShown(bool shown) {
    if (engine::BoxCollider* box = transformationCollider.Get()) box->SetEnabled(shown);
}

glm::vec3 Transformer::CarOffsetInWorld() const {
    const engine::Transform& t = GetTransform();
    // Turns the offset with the robot: a carOffset of (0, 0.5, 2) on a robot facing along world +X
    // becomes (2, 0.5, 0). The result depends on the body's present rotation, so read it before
    // turning the body.
    return t.Right() * carOffset.x + t.Up() * carOffset.y + t.Forward() * carOffset.z;
}

// --- requests and room ------------------------------------------------------------------------

void Transformer::Transform(engine::SceneObject* existingCar, HitEntity* target) {
    const float now = Now();
    // With the default wait of 1 second, a request at 10.0 makes one at 10.4 void, and one at 11.0
    // is heard again. The time is noted before the room is checked, so a refused request starts
    // the wait too.
    if (now < transformationTryTime + transformationTryCD || transformating) return;
    transformationTryTime = now;
    const engine::Ref<Transformer> self(this);
    // The existing car and the target are used on this branch alone; a request made in robot form
    // drops them.
    if (currentForm == TransformerForm::Car) {
        if (EnoughSpaceForRobot())
            StartRoutine(TransformToRobotCorutine(engine::Ref<engine::SceneObject>(existingCar), engine::Ref<HitEntity>(target)));
    } else if (EnoughSpaceForCar()) {
        StartRoutine(TransformToCarCorutine());
    }
    // The routine ran up to its first wait: it may have taken anything away, this body too.
    if (!self.Get()) return;
    // Both routines set transformating before their first wait, so the flag tells here whether a
    // fold has begun. When there was no room it is still false, and the Fail sound plays.
    PlayAt(GetTransform().Position(), transformating ? TypeOfSound::TransformationMain : TypeOfSound::Fail);
}

bool Transformer::EnoughSpaceForCar() {
    if (currentForm == TransformerForm::Car) return true;
    const engine::BoxCollider* box = transformationCollider.Get();
    if (!box) return true;
    const engine::Transform& t = box->GetTransform();
    const glm::vec3 centre = t.Position() + trColCenter;
    // Half extents come from the measured size, since the live box may stand at zero: a size of
    // (2, 1.5, 4) at scale 1 gives (1, 0.75, 2).
    const glm::vec3 half = t.LossyScale() * trColSize * 0.5f;
    // Terrain is left out of the mask, as the ground the robot stands on would otherwise count as
    // an obstacle and refuse the fold.
    const std::vector<engine::Collider*> hits =
        engine::Physics::OverlapBox(centre, half, t.Rotation(), SpaceCheckMask & ~bigDynamicLayer);
    // The robot's own parts take no room from the car it becomes.
    return std::none_of(hits.begin(), hits.end(), [this](const engine::Collider* c) { return c && !Under(*c, &Owner()); });
}

bool Transformer::EnoughSpaceForRobot() {
    if (currentForm == TransformerForm::Robot) return true;
    const engine::Transform* parent = GetTransform().Parent();
    if (!parent) return true;
    // Looks up from the spot where LeaveCar will put the body. With the car at height 10 and no
    // offset, the ray runs from 10.2 to 14.2, so a ceiling at 13 refuses the robot and one at 15
    // does not.
    const glm::vec3 from = parent->Position() - CarOffsetInWorld() + kUp * RobotRoomLift;
    std::vector<engine::RaycastHit> hits;
    // Every hit is gathered, not just the nearest, because the car's own colliders may come first
    // and hide a real roof above them.
    engine::Physics::RaycastAll(engine::Ray(from, kUp), hits, RobotRoomHeight, SpaceCheckMask);
    // The car being left, and the robot inside it, are no roof over the robot.
    const engine::SceneObject* carObject = &parent->Owner();
    return std::none_of(hits.begin(), hits.end(), [carObject](const engine::RaycastHit& hit) {
        return hit.collider && !Under(*hit.collider, carObject);
    });
}

// --- robot to car -----------------------------------------------------------------------------

void Transformer::StartAnimation(float speed) {
    if (engine::SceneObject* model = robotModel.Get()) model->SetActive(false);
    if (engine::SceneObject* shape = transformationModel.Get()) shape->SetActive(true);
    if (engine::Animator* animator = transformAnimator.Get()) {
        animator->SetFloat(SpeedParameter, speed);
        animator->SetBool(TransformatingParameter, true);
    }
}

// A false result means this component no longer exists, so a caller must return at once without
// touching a member.
bool Transformer::HeroGetsOut() {
    const engine::Ref<Transformer> self(this);
    if (AnimationController* locomotion = mainController.Get()) locomotion->ExitAnimStart();
    if (DontGoThroughThings* guard = dontGoThroughThings.Get()) guard->SetPrevPostion(GetTransform().Position());
    if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) entry->InstantExitVehicle();
    return self.Get() != nullptr;
}

void Transformer::EnableNpcController(bool on) {
    BaseNPC* npc = baseNpc.Get();
    if (BaseControllerNPC* controller = npc ? npc->CurrentController() : nullptr) controller->SetEnabled(on);
}

// With the default times the car is taken 3.84 seconds after the request: 0.3 for the pose and
// 3.54 for the fold. Until then the form is still Robot, and ResetToRobotForm or DeInit can break
// the routine off at either wait without a car to give back.
engine::Routine Transformer::TransformToCarCorutine() {
    transformating = true;
    if (isPlayer) {
        if (AnimationController* locomotion = mainController.Get()) locomotion->useIKLook = false;
        if (CameraManager* cameras = CameraManager::Instance())
            if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
        if (EffectManager* effects = EffectManager::Instance())
            if (CameraEffect* shake = effects->Create(CameraEffects::Type::SprintShake)) shake->Stop();
    }
    co_await engine::WaitSeconds{timeToTPose};

    if (engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(false);
    // Taken after the pose wait, because OnPhysicsStep measures the box's growth from this moment.
    transformationStartTime = Now();
    if (engine::BoxCollider* box = transformationCollider.Get()) {
        // During the pose wait OnPhysicsStep was already sizing the disabled box from the previous
        // start time, possibly to its full size. It is set back to zero here, before it is
        // enabled, so that it does not block at full size at once.
        box->SetSize(glm::vec3(0.f));
        box->SetCenter(glm::vec3(0.f));
    }
    SetBoxShown(true);
    if (engine::Body* body = rb.Get()) {
        body->SetVelocity(glm::vec3(0.f));
        // The body is held still while the box grows around it, so that contacts with the growing
        // box cannot push the robot away.
        body->SetIsKinematic(true);
    }
    StartAnimation(-animationDirection);
    co_await engine::WaitSeconds{timeToTransformation};

    if (engine::Animator* animator = transformAnimator.Get()) animator->SetBool(TransformatingParameter, false);
    if (engine::SceneObject* shape = transformationModel.Get()) shape->SetActive(false);
    // The change of form ends the box's growth in OnPhysicsStep, which works for the Robot form
    // only.
    currentForm = TransformerForm::Car;
    SetBoxShown(false);
    const engine::Ref<Transformer> self(this);
    if (isPlayer)
        if (AnimationController* locomotion = mainController.Get()) locomotion->ExitAnimEnd();
    if (!self.Get()) co_return;

    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::Transform& body = GetTransform();
    engine::SceneObject* issued =
        pool && carPrefab.Get() ? pool->GetFromPool(carPrefab.Get(), body.Position() + CarOffsetInWorld(), body.Rotation()) : nullptr;
    if (!self.Get()) co_return;
    DrivableVehicle* vehicle = issued ? issued->GetComponent<DrivableVehicle>() : nullptr;
    if (!vehicle) {
        // No car to become (no template, or its pool is at its maximum): the robot stands up
        // again where it was.
        engine::Log::Warning(Owner().Name() + " has no car to fold into; it stays a robot");
        if (issued && pool) pool->ReturnToPool(issued);
        if (!self.Get()) co_return;
        // The reset stops all routines, this one included, so nothing but the return may follow
        // it. No car is recorded yet, so the hero is not asked to leave a seat and the body keeps
        // its place.
        ResetToRobotForm();
        co_return;
    }
    car.Reset(issued);
    const engine::Ref<DrivableVehicle> vehicleRef(vehicle);
    if (VehicleStatus* status = vehicle->GetVehicleStatus())
        if (HitEntity* health = owner.Get()) {
            // Health, defence and faction are set before the car is activated, so that it does not
            // enter play with values of its own.
            status->ShareHealthOf(health);
            status->Defence.Set(health->Defence);
            status->Faction = health->Faction;
        }
    issued->SetActive(true);
    if (!self.Get() || !vehicleRef.Get()) co_return;
    if (engine::Body* carBody = vehicle->MainRigidbody())
        if (const engine::Body* own = rb.Get()) carBody->SetVelocity(own->Velocity());
    // This parent link is what EnoughSpaceForRobot later reads as the car to be left, and what
    // DeInit undoes.
    body.SetParent(&vehicle->GetTransform(), true);

    if (isPlayer) {
        if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) entry->InstantEnterVehicle(vehicle, true);
        if (!self.Get()) co_return;
        // The flag falls once the hero is seated. Until then OnFrame ignores the Action input,
        // which could otherwise ask for the way back from a car he is not yet in.
        transformating = false;
        if (AnimationController* locomotion = mainController.Get()) locomotion->ExitAnimStart();
    } else {
        transformating = false;
        // The NPC's controller stays off for as long as the robot is a car; the way back switches
        // it on again after the unfolding.
        EnableNpcController(false);
    }
}

// --- car to robot -----------------------------------------------------------------------------

void Transformer::LeaveCar() {
    if (const engine::SceneObject* carObject = car.Get()) {
        engine::Transform& body = GetTransform();
        const engine::Transform& carT = carObject->GetTransform();
        // Takes the offset off again: a car at (10, 0, 5) with a world offset of (0, 0, 2) puts
        // the body at (10, 0, 3). This comes before the turn below, which would change the axes
        // the offset is worked out from.
        body.SetPosition(carT.Position() - CarOffsetInWorld());
        glm::vec3 ahead = carT.Forward();
        ahead.y = 0.f;
        // The robot stands upright however the car lay: a heading of (0.6, 0.8, 0) flattens and
        // normalises to (1, 0, 0). A car pointing straight up or down leaves no heading to
        // normalise, and the body keeps its rotation.
        if (glm::length(ahead) > 1e-4f) body.SetRotation(engine::Quaternion::LookRotation(glm::normalize(ahead), kUp));
    }
    GiveCarBack();
}

void Transformer::GiveCarBack() {
    engine::SceneObject* carObject = car.Get();
    // The record is cleared before the car is handed on, so code reached from here finds no car,
    // and a second call returns without doing anything.
    car.Reset();
    if (!carObject) return;
    DrivableVehicle* vehicle = carObject->GetComponent<DrivableVehicle>();
    if (VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : nullptr) {
        // Sharing ends before the car reaches the pool; otherwise its next user would still be
        // tied to this robot's health.
        status->ShareHealthOf(nullptr);
        // A robot in disguise keeps the health its car was made with, never a default one.
        if (const CarTransformer* disguise = carObject->GetComponent<CarTransformer>()) disguise->RestoreHealth(*status);
    }
    // ReturnToPool may itself remove the car, so it is looked up again before it is destroyed.
    // Destroying is the fallback when there is no pool or the pool refuses the car.
    const engine::Ref<engine::SceneObject> carRef(carObject);
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool || !pool->ReturnToPool(carObject))
        if (engine::SceneObject* still = carRef.Get()) still->GetWorld().Destroy(still);
}

engine::Routine Transformer::TransformToRobotCorutine(engine::Ref<engine::SceneObject> existingCar, engine::Ref<HitEntity> target) {
    const engine::Ref<Transformer> self(this);
    transformating = true;
    // A robot in disguise is handed the car it stands in. Init finds its parts if that has not
    // been done yet, and recording the car lets LeaveCar place the body by it and give it back
    // like a pooled one.
    if (engine::SceneObject* given = existingCar.Get()) {
        Init(TransformerForm::Robot);
        car.Reset(given);
    }
    if (engine::Body* body = rb.Get()) body->SetIsKinematic(true);
    if (!isPlayer) EnableNpcController(false);
    else if (AnimationController* locomotion = mainController.Get()) locomotion->useIKLook = false;
    StartAnimation(animationDirection);

    if (!isPlayer) {
        // The body is detached before LeaveCar returns the car, so it does not go along as a
        // child.
        GetTransform().SetParent(nullptr, true);
    } else {
        if (!HeroGetsOut()) co_return;
        // Getting out of a seat frees the body and wakes its animator: the unfolding keeps
        // both still until it ends.
        if (engine::Body* body = rb.Get()) body->SetIsKinematic(true);
        if (engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(false);
    }
    // The car goes at the start of the unfolding, not at its end: through the wait below the
    // transformation model stands alone on the road.
    LeaveCar();
    if (!self.Get()) co_return;
    if (isPlayer)
        if (DontGoThroughThings* guard = dontGoThroughThings.Get()) guard->SetPrevPostion(GetTransform().Position());

    if (DebugLog) engine::Log::Info(PlayStartLine);
    co_await engine::WaitSeconds{timeToTransformation};
    if (DebugLog) engine::Log::Info(PlayEndLine);

    if (engine::Animator* animator = transformAnimator.Get()) animator->SetBool(TransformatingParameter, false);
    if (engine::SceneObject* model = robotModel.Get()) model->SetActive(true);
    if (engine::SceneObject* shape = transformationModel.Get()) shape->SetActive(false);
    if (engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(true);
    currentForm = TransformerForm::Robot;
    if (engine::Body* body = rb.Get()) body->SetIsKinematic(false);

    if (!isPlayer) {
        EnableNpcController(true);
        // The target is looked up after the wait, since it may have vanished during the unfolding.
        // Without one the NPC simply gets its present controller back.
        HitEntity* prey = target.Get();
        BaseNPC* npc = baseNpc.Get();
        if (prey && npc) {
            BaseControllerNPC* controller = nullptr;
            npc->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
            if (!self.Get()) co_return;
            // The cast gives null both when no controller was handed out and when it is of another
            // kind; the robot then stands ready without a target.
            if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
                const engine::Ref<SmartHumanoidController> smartRef(smart);
                smart->AddTarget(target.Get(), false);
                // Adding the target can take the controller away, so it is looked up again before
                // the second call.
                if (SmartHumanoidController* still = smartRef.Get()) still->InitBackToDummyLogic();
            }
            if (!self.Get()) co_return;
        }
        transformating = false;
    } else {
        if (AnimationController* locomotion = mainController.Get()) {
            locomotion->useIKLook = true;
            locomotion->ExitAnimEnd();
        }
        if (!self.Get()) co_return;
        transformating = false;
    }
}

// Works from a fold under way as well as from a finished car. Routines stop first, then the body
// leaves the car, the car goes back, and the robot's animator, physics and controls return. The
// hero is asked out of a seat only when a car is recorded, as in mid-fold to the car he has not
// been seated yet.
void Transformer::ResetToRobotForm() {
    const engine::Ref<Transformer> self(this);
    // Whatever fold was under way ends here.
    StopAllRoutines();
    SetBoxShown(false);
    if (engine::Animator* animator = transformAnimator.Get()) animator->SetBool(TransformatingParameter, false);
    if (engine::SceneObject* shape = transformationModel.Get()) shape->SetActive(false);
    if (engine::SceneObject* model = robotModel.Get()) model->SetActive(true);
    if (!isPlayer) {
        GetTransform().SetParent(nullptr, true);
    } else if (car.Get()) {
        if (!HeroGetsOut()) return;
    }
    LeaveCar();
    if (!self.Get()) return;
    if (engine::Animator* animator = mainAnimator.Get()) animator->SetEnabled(true);
    if (engine::Body* body = rb.Get()) body->SetIsKinematic(false);
    currentForm = TransformerForm::Robot;
    // Must be cleared by hand: the stopped routine will not do it, and with the flag left set
    // every later request would be ignored.
    transformating = false;
    if (isPlayer) {
        if (AnimationController* locomotion = mainController.Get()) {
            locomotion->useIKLook = true;
            locomotion->ExitAnimEnd();
        }
    } else {
        EnableNpcController(true);
    }
}

// --- each frame and step ----------------------------------------------------------------------

void Transformer::OnFrame() {
    // Root motion is off during a fold, so that the robot's own animation does not shift the body
    // while it changes shape.
    if (engine::Animator* animator = mainAnimator.Get()) animator->SetApplyRootMotion(!transformating);
    if (!isPlayer || transformating) return;
    const InputManager* input = InputManager::Registered();
    if (input && input->GetInput<bool>(InputType::Action, false)) Transform(nullptr, nullptr);
}

void Transformer::OnPhysicsStep() {
    // The timer falls by 2 a second: from 1 it passes zero after about half a second, and only
    // then does a light prop sound again. It stops falling once it reaches -1 or less.
    if (hitTimer > -1.f) hitTimer -= 2.f * engine::Time::FixedDeltaTime();
    if (!transformating || currentForm != TransformerForm::Robot) return;
    engine::BoxCollider* box = transformationCollider.Get();
    if (!box) return;
    // Halfway, 1.77 of 3.54 seconds, the fraction is 0.5 and a box of (2, 1.5, 4) stands at (1,
    // 0.75, 2). An animation time of zero skips the division and gives the full box.
    const float fraction =
        timeToTransformation > 0.f ? std::clamp((Now() - transformationStartTime) / timeToTransformation, 0.f, 1.f) : 1.f;
    box->SetSize(trColSize * fraction);
    box->SetCenter(trColCenter * fraction);
}

void Transformer::OnCollisionBegin(const engine::Collision& collision) { Effects(collision); }

void Transformer::Effects(const engine::Collision& collision) {
    if (collision.contacts.empty() || !collision.object) return;
    const engine::ContactPoint& first = collision.contacts.front();
    TransformerContact other;
    other.layer = collision.object->Layer();
    other.hasBody = collision.body != nullptr;
    other.bodyMass = collision.body ? collision.body->Mass() : 0.f;
    // Only the speed along the contact normal counts: 10 straight into a wall is an impact of 10,
    // while sliding along it gives 0 and no sound. The absolute value makes the normal's direction
    // irrelevant.
    const float impact = std::abs(glm::dot(collision.relativeVelocity, first.normal));
    const TransformerHitSound hit = TransformerHitSoundFor(other, impact, hitTimer);
    if (hit.restartsHitTimer) hitTimer = 1.f;
    if (hit.sound != TypeOfSound::None) PlayAt(first.point, hit.sound);
}

}  // namespace game
