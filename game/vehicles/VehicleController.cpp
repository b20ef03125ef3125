/*
 * Binds a controller to one vehicle, steps it and lets it go. Init fills the references to model
 * data, body, vehicle and hero, and sets IsInitialized only when it reaches its end. OnPhysicsStep
 * works through those references, and DeInit gives the model data back before it runs the
 * callback. Init and OnPhysicsStep look up the controller's own id after calls that could end it,
 * and stop if it is gone.
 */
#include "game/vehicles/VehicleController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/input/Controls.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/sensors/WaterSensor.h"
#include "game/runtime/sound/RadioManager.h"
#include "game/shell/DangerIndicator.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

void VehicleController::Init(game::DrivableVehicle* drivableVehicle) {
    if (!drivableVehicle) return;
    if (game::VehicleSpecific* prefab = drivableVehicle->VehicleSpecificPrefab.Get()) {
        if (PoolManager* pool = PoolManager::InstanceOrNull()) {
            if (auto* specific = pool->GetFromPool<game::VehicleSpecific>(prefab)) {
                VehicleSpecific.Reset(specific);
                engine::Transform& st = specific->GetTransform();
                st.SetParent(&GetTransform(), false);
                st.SetLocalPosition(glm::vec3(0.f));
                st.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            }
        }
    }
    engine::Body* body = drivableVehicle->MainRigidbody();
    MainRigidbody.Reset(body);
    // Read before ApplyCenterOfMass below, so it holds the body's centre of mass from before that
    // call.
    if (body) primordialCenterOfMass = body->CenterOfMass();
    DrivableVehicle.Reset(drivableVehicle);
    engine::Log::Info("Controls.SetControlsByVehicle");
    Controls::SetControlsByVehicle(GetVehicleType());
    SetCameraFollowTarget(drivableVehicle);
    PlayerManager* players = PlayerManager::Instance();
    player.Reset(players ? players->Player() : nullptr);
    // Copied before the call, so that afterwards the controller can be looked up without touching
    // its members.
    const engine::ObjectId self = Id();
    drivableVehicle->ApplyCenterOfMass(drivableVehicle->VehiclePoints.CenterOfMass.Get());
    if (!engine::Object::Resolve(self)) return;
    engine::AudioSource* engineSource = EngineAudioSource.Get();
    const VehicleSound* sounds = drivableVehicle->SoundsPrefab.Get();
    if (engineSource && sounds && !sounds->EngineSounds.empty() && sounds->EngineSounds.front()) {
        engineSource->SetClip(sounds->EngineSounds.front());
        engineSource->Play();
    }
    IsInitialized = true;
}

void VehicleController::DeInit(DeInitCallback callbackAfterDeInit) {
    IsInitialized = false;
    if (engine::AudioSource* engineSource = EngineAudioSource.Get()) {
        engineSource->Stop();
        engineSource->SetClip(nullptr);
    }
    MainRigidbody.Reset();
    DrivableVehicle.Reset();
    if (game::VehicleSpecific* specific = VehicleSpecific.Get()) {
        // Cleared before the pool gets the object, so the controller no longer points at it during
        // the return.
        VehicleSpecific.Reset();
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(specific);
    }
    // Runs last, when the references to vehicle, body and model data are already empty, and runs
    // even if no vehicle was bound.
    if (callbackAfterDeInit) callbackAfterDeInit();
}

void VehicleController::OnPhysicsStep() {
    game::Player* hero = player.Get();
    if (hero) {
        hero->stats.stamina.DoFixedUpdate();
        hero->Health.DoFixedUpdate();
    }
    game::DrivableVehicle* vehicle = DrivableVehicle.Get();
    const game::WaterSensor* sensor = vehicle ? vehicle->WaterSensor.Get() : nullptr;
    const engine::ObjectId self = Id();
    // A sensor is found only through a vehicle, so `vehicle` is not null here. Touching water is
    // not enough: without DeepInWater the other branch runs.
    if (sensor && sensor->InWater() && vehicle->DeepInWater) {
        Drowning();
        if (!engine::Object::Resolve(self) || !player.Get()) return;
        if (DangerIndicator* warning = DangerIndicator::Instance()) warning->Activate(DrowningMessage);
        if (RadioManager* radio = RadioManager::Instance()) radio->DisableRadio();
    } else {
        // Called on each step out of deep water, so in this base class a DisableEngine from
        // elsewhere lasts only until the next step.
        EnableEngine();
        if (!engine::Object::Resolve(self) || !player.Get()) return;
        if (DangerIndicator* warning = DangerIndicator::Instance()) warning->Deactivate();
    }
}

void VehicleController::SetCameraFollowTarget(game::DrivableVehicle* drivableVehicle) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras || !drivableVehicle) return;
    cameras->SetCameraTarget(&drivableVehicle->GetTransform());
    // The target is already set by now, so a missing mode leaves only the camera's mode and
    // configuration as they were.
    if (!cameras->cameraModes.contains(CameraModeType)) {
        engine::Log::Warning("No camera mode " + Modes::Name(CameraModeType) + " for driving");
        return;
    }
    if (CameraMode* mode = cameras->SetMode(CameraModeType, false)) mode->SetCameraConfigMode(ConfigName);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::VehicleController, "VehicleController");
