#pragma once
// The driving side of a vehicle while the hero drives it: a pooled component that the vehicle
// takes from the pool when he takes the wheel and gives back when he leaves. Binding it
// switches the on-screen panel to the vehicle's kind and the camera to the vehicle, hangs
// the vehicle's model data under it and remembers the body. While it is bound the hero's
// stamina and health regenerate, and a vehicle deep in water drowns its engine with a
// warning. The car, motorcycle, bicycle and special kinds drive the body in their own steps.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/camera/Modes.h"
#include "game/vehicles/VehicleType.h"

namespace engine {
class Body;
struct Collision;
}  // namespace engine

namespace game {

class DrivableVehicle;
class Player;
class VehicleSpecific;

class VehicleController : public engine::Component {
public:
    using DeInitCallback = std::function<void()>;

    // --- fields, in declaration order
    // Camera mode and configuration used while driving; a configuration name the vehicle
    // camera does not hold leaves the current one.
    Modes::Type CameraModeType = Modes::Type::ThirdPersonVehicle;
    std::string ConfigName = "Default";
    game::VehicleType VehicleType = game::VehicleType::Car;
    engine::Ref<engine::AudioSource> EngineAudioSource;
    engine::Ref<engine::AudioSource> BrakeAudioSource;
    // The hero, taken from the entry manager when bound.
    engine::Ref<game::Player> player;
    bool IsInitialized = false;
    engine::Ref<engine::Body> MainRigidbody;
    engine::Ref<game::DrivableVehicle> DrivableVehicle;
    glm::vec3 primordialCenterOfMass{0.f};
    // The vehicle's model data, from the pool, hung under the controller.
    engine::Ref<game::VehicleSpecific> VehicleSpecific;
    bool engineEnabled = true;

    // --- virtual operations, in slot order
    virtual game::VehicleType GetVehicleType() const { return VehicleType; }
    // Binds to the vehicle: model data from the pool, the body, the panel of the kind, the
    // camera on the vehicle, the hero.
    virtual void Init(game::DrivableVehicle* drivableVehicle);
    // The get-in animation handling of the kind.
    virtual void Animate(game::DrivableVehicle* drivableVehicle) { (void)drivableVehicle; }
    virtual void DeInit() { DeInit(DeInitCallback{}); }
    // Lets go of the vehicle and runs the callback when done (at once here).
    virtual void DeInit(DeInitCallback callbackAfterDeInit);
    virtual void StopVehicle(bool inMoment) { (void)inMoment; }
    virtual void Particles(const engine::Collision& collision) { (void)collision; }
    virtual void EnableEngine() { engineEnabled = true; }
    virtual void DisableEngine() { engineEnabled = false; }
    virtual bool EnabledToExit() { return true; }
    virtual void DropFrom() {}
    virtual void Drowning() { DisableEngine(); }
    // The camera follows the vehicle in CameraModeType with ConfigName.
    virtual void SetCameraFollowTarget(game::DrivableVehicle* drivableVehicle);

    void SetInitialization(bool value) { IsInitialized = value; }

    // The hero's regeneration, and the engine drowned or running again by the water.
    void OnPhysicsStep() override;

    static constexpr const char* DrowningMessage = "You are drowning.";

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CameraModeType", &VehicleController::CameraModeType);
        v.Field("ConfigName", &VehicleController::ConfigName);
        v.Field("VehicleType", &VehicleController::VehicleType);
        v.Field("EngineAudioSource", &VehicleController::EngineAudioSource);
        v.Field("BrakeAudioSource", &VehicleController::BrakeAudioSource);
        v.Field("engineEnabled", &VehicleController::engineEnabled);
    }
};

}  // namespace game
