/*
 * Drives one pooled traffic car along the lanes of the road graph. Init ties the driver to a car
 * body and an edge and starts CalculateStartSpeed, which gives the car its first velocity. From
 * then on OnFrame runs SlowUpdate at its own pace, and Drive on frames with a controlled car on
 * the ground. The trigger callbacks write roadBlocked, stayTimeout and the vehicle ahead;
 * CalcCurrentCruiseVel turns a block into a wanted speed of 0, and Drive brakes for it. DeInit
 * lets go of the body, so the driver needs a new Init before it can drive again.
 */
#include "game/population/traffic/TrafficDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "game/camera/CameraManager.h"
#include "game/population/traffic/RoadPoint.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/car/SteeringWheels.h"

ENGINE_REGISTER_COMPONENT(game::TrafficDriver, "TrafficDriver");

namespace game {

namespace td = traffic_driving;

namespace {

constexpr glm::vec3 kDriverUp{0.f, 1.f, 0.f};

float LevelTime() { return float(engine::Time::TimeSinceLevelLoad()); }

glm::vec3 UnitOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : fallback;
}

// Moves `value` towards `to` by the fraction, as the ramps and the engine pitch do.
float Towards(float value, float to, float fraction) { return value + (to - value) * fraction; }

}  // namespace

void TrafficDriver::OnCreate() {
    if (PseudoObstacleLayerNumber < 0) PseudoObstacleLayerNumber = engine::Layers::NameToLayer("TrafficPseudoObstacles");
    trigger.Reset(GetComponent<engine::BoxCollider>());
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void TrafficDriver::Init(engine::Body* rootBody, engine::Transform* initialPoint, RoadPoint* from, RoadPoint* to,
                         int32_t lane) {
    fromPoint = from;
    toPoint = to;
    line = lane;
    initPoint = from ? from->Point : glm::vec3(0.f);
    IsControlled = true;
    stayTimeout = 0.f;
    initTime = LevelTime();
    RootBody.Reset(rootBody);
    InitialPoint.Reset(initialPoint);
    // A car from the pool still moves as it did when it left: placed here, it stands.
    if (rootBody && !rootBody->IsKinematic()) {
        rootBody->SetVelocity(glm::vec3(0.f));
        rootBody->SetAngularVelocity(glm::vec3(0.f));
    }
    engine::Transform& self = GetTransform();
    if (initialPoint) {
        self.SetPosition(initialPoint->Position() + glm::vec3(0.f, TrafficManager::DriverLift, 0.f));
        self.SetRotation(initialPoint->Rotation());
    }
    if (engine::BoxCollider* box = trigger.Get()) {
        const glm::vec3 size = box->Size();
        box->SetCenter(glm::vec3(0.f, size.y * 0.51f, size.z * 0.51f));
    }
    if (from && to)
        if (const TrafficManager* manager = TrafficManager::InstanceOrNull())
            manager->CalcTargetPoint(*from, *to, line, startLine, target);

    DrivableVehicle* car = rootBody ? rootBody->Owner().GetComponent<DrivableVehicle>() : nullptr;
    drivableVehicle.Reset(car);
    wheels.clear();
    steeringWheels.Reset();
    if (rootBody) {
        steeringWheels.Reset(rootBody->Owner().GetComponent<SteeringWheels>());
        for (engine::WheelCollider* w : engine::WheelCollider::FindUnder(rootBody->Owner())) wheels.emplace_back(w);
    }
    // The id is copied before ConstraintsSetup so that, should the driver be gone after that call,
    // the check touches no member of a dead object.
    const engine::ObjectId id = Id();
    if (car) {
        car->ConstraintsSetup(true);
        if (!engine::Object::Resolve(id)) return;
        if (const VehicleSpecific* specific = car->VehicleSpecificPrefab.Get()) {
            pullForce = specific->PullForce;
            engineTorque = specific->EngineTorque;
            rotateForce = specific->RotateForce;
            brakeTorque = specific->BrakeTorque;
            steerMaxAngle = specific->SteerMaxAngle;
        }
        cruiseVel = td::CruiseVel(car->MaxSpeed, engine::Random::Range(20, 40));
    }
    roadBlocked = false;
    // Releases the brake torque that DisableControll may have left on the wheels of a pooled car.
    SetWheels(0.f, 0.f);
    StartRoutine(CalculateStartSpeed(StartSpeedBudget));
}

void TrafficDriver::DeInit() {
    if (engine::AudioSource* source = EngineAudioSource.Get()) {
        source->Stop();
        source->SetClip({});
    }
    IsControlled = false;
    // Without a body the rest comes to a halt by itself: CalculateStartSpeed breaks off, and
    // SlowUpdate no longer asks whether the car may leave.
    RootBody.Reset();
    InitialPoint.Reset();
}

void TrafficDriver::DisableControll() {
    IsControlled = false;
    SetWheels(0.f, brakeTorque);
}

void TrafficDriver::SetWheels(float motor, float brake) {
    for (const auto& ref : wheels)
        if (engine::WheelCollider* w = ref.Get()) {
            w->SetMotorTorque(motor);
            w->SetBrakeTorque(brake);
        }
}

void TrafficDriver::DestroyVehicle() {
    DrivableVehicle* car = drivableVehicle.Get();
    if (!car) car = Owner().GetComponentInParent<DrivableVehicle>();
    if (TrafficManager* manager = TrafficManager::InstanceOrNull()) manager->TrafficVehicleOutOfRange(car, this);
    else if (PoolManager* pool = PoolManager::InstanceOrNull(); pool && car) pool->ReturnToPool(&car->Owner());
}

float TrafficDriver::CalcCurrentCruiseVel() const {
    const engine::Body* body = RootBody.Get();
    // When the point or the body is missing, the distance is set to exactly 30, which the strict
    // comparison in CurrentCruiseVel treats as out of range, so no limit applies.
    const float distance = toPoint && body ? glm::distance(body->Position(), toPoint->Point) : td::SpeedLimitRange;
    const float limit = toPoint ? toPoint->SpeedLimit : RoadPoint::NoSpeedLimit;
    return td::CurrentCruiseVel(cruiseVel, roadBlocked, distance, limit);
}

// Gives a newly placed car its first velocity. While calculateStartSpeed is true, OnTriggerStay
// records what the sensor touches, and this routine looks at those records once a frame until one
// matches or the budget is spent. A vehicle ahead lends its velocity, a pseudo obstacle means
// standing still, and otherwise the car starts along its lane at cruise speed.
engine::Routine TrafficDriver::CalculateStartSpeed(float budget) {
    calculateStartSpeed = true;
    lastVehicle.Reset();
    pseudoObsacleObject.Reset();
    co_await engine::EndOfFrame{};
    bool matched = false;
    while (budget > 0.f) {
        engine::Body* body = RootBody.Get();
        if (!body) break;
        if (DrivableVehicle* ahead = lastVehicle.Get()) {
            const glm::vec3 diff = ahead->GetTransform().Forward() - body->Owner().GetTransform().Forward();
            // Only a vehicle facing the same way counts: the two forward vectors must differ by
            // less than 1e-5 in length, so a crossing or oncoming car does not lend its speed.
            if (glm::dot(diff, diff) < 1e-10f) {
                if (engine::Body* other = ahead->MainRigidbody()) body->SetVelocity(other->Velocity());
                matched = true;
                break;
            }
        }
        if (pseudoObsacleObject.Get()) {
            body->SetVelocity(glm::vec3(0.f));
            matched = true;
            break;
        }
        budget -= engine::Time::DeltaTime();
        co_await engine::EndOfFrame{};
    }
    if (!matched)
        if (engine::Body* body = RootBody.Get())
            body->SetVelocity(UnitOr(target - startLine, glm::vec3(0.f)) * cruiseVel * td::KmhToMs);
    calculateStartSpeed = false;
}

void TrafficDriver::OnFrame() {
    const engine::ObjectId id = Id();
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    // SlowUpdate may have sent the car away through DestroyVehicle, so the driver is checked by
    // its copied id before its members are used.
    if (!engine::Object::Resolve(id) || IsDestroyPending() || !Owner().ActiveInHierarchy()) return;
    DrivableVehicle* car = drivableVehicle.Get();
    if (!IsControlled || !car || !car->OnGround) return;
    const float dt = engine::Time::DeltaTime();
    Klaxon();
    // A negative value marks an expired hold: the frame that finds it frees the road and zeroes
    // the timer, so later frames skip both branches until the next contact.
    if (stayTimeout < 0.f) {
        stayTimeout = 0.f;
        roadBlocked = false;
    } else if (stayTimeout > 0.f) {
        stayTimeout -= dt;
    }
    Drive(dt);
}

void TrafficDriver::Drive(float dt) {
    engine::Body* body = RootBody.Get();
    DrivableVehicle* car = drivableVehicle.Get();
    if (!body || !car) return;
    const engine::Transform& carT = car->GetTransform();
    glm::vec3 at = carT.Position();
    if (glm::distance(at, target) < NextSegmentDistance && fromPoint && toPoint) {
        if (const TrafficManager* manager = TrafficManager::InstanceOrNull()) {
            manager->GetNextRoute(fromPoint, toPoint, line);
            // CalcTargetPoint takes references, so both ends are tested again after GetNextRoute;
            // if one is null, the old target stays.
            if (fromPoint && toPoint) manager->CalcTargetPoint(*fromPoint, *toPoint, line, startLine, target);
        }
    }
    // The lane frame; coincident ends give no line to keep to, only the point to head for.
    const glm::vec3 f = carT.Forward();
    const glm::vec3 a = target - startLine;
    const float L = glm::length(a);
    const glm::vec3 u = L > 1e-5f ? a / L : f;
    glm::vec3 d = UnitOr(target - at, f);
    // Distance of the car from the lane's line: for a = (0, 0, 10) and a target 1 to the side and
    // 5 ahead, the cross product has length 10, which divided by L gives 1.
    const float e = L > 1e-5f ? glm::length(glm::cross(a, target - at)) / L : 0.f;
    float k = glm::dot(d, f);
    const TrafficManager* manager = TrafficManager::InstanceOrNull();
    const float laneWidth = manager ? manager->RoadLineSize : 3.f;
    // More than a tenth of the lane width off, 0.3 for a width of 3, the sideways part of the
    // heading is made four times as large before normalizing on a level lane, which turns the car
    // back to its line sooner. Halving k also slows it meanwhile.
    if (e > 0.1f * laneWidth) {
        const glm::vec3 n = glm::cross(u, kDriverUp);
        d = UnitOr(d + n * 3.f * glm::dot(n, d), d);
        k *= 0.5f;
    }

    speed = carT.InverseTransformDirection(body->Velocity()).z;
    const float v = CalcCurrentCruiseVel();
    // A car pointing across its heading slows down but keeps at least a fifth of the wanted speed,
    // so it goes on rolling while it turns: at v = 10, k = 0.5 asks for 5 and k = 0 for 2.
    const float w = std::max(std::abs(k), 0.2f) * v;
    const int32_t t = td::ThrottleSign(w, speed);
    const bool braking = td::IsBraking(t, speed);
    const float s = speed >= 0.f ? 1.f : -1.f;
    // Each frame closes part of the gap to 1, so the push swells gently after a stop: a frame of
    // 0.1 s takes it from 0 to 0.04. The cap on the fraction keeps a long frame from overshooting.
    if (v == 0.f) accelerationImitation = 0.f;
    else accelerationImitation = Towards(accelerationImitation, 1.f, std::min(dt * 0.4f, 1.f));
    if (braking) onBrakeForceMultiplier = Towards(onBrakeForceMultiplier, 3.f, std::min(dt * 3.f, 1.f));
    else onBrakeForceMultiplier = 0.f;
    ProceedEnginePitchSound();

    const float push = braking ? onBrakeForceMultiplier : accelerationImitation;
    body->AddRelativeForce(glm::vec3(0.f, 0.f, 1.f) * float(t) * float(pullForce) * dt * push);
    const float motor = wheels.empty() ? 0.f : float(t) * float(engineTorque) / float(wheels.size()) * dt * accelerationImitation;
    for (const auto& ref : wheels)
        if (engine::WheelCollider* wheel = ref.Get()) wheel->SetMotorTorque(motor);

    // Local x of the heading, from -1 to 1, is 0 when the heading is straight ahead. The factor s
    // reverses the turning torque while the car rolls backward.
    steer = UnitOr(carT.InverseTransformDirection(d), glm::vec3(0.f)).x;
    body->AddRelativeTorque(kDriverUp * s * steer * float(rotateForce) * dt);
    const engine::ObjectId carId = car->Id();
    if (SteeringWheels* steered = steeringWheels.Get(); steered && !steered->Wheels.empty()) {
        const float angle = steer * float(steerMaxAngle) * td::SteerGain(speed, car->MaxSpeed);
        car->SteerStabilization(angle);
        if (!engine::Object::Resolve(carId)) return;
        for (const auto& ref : steered->Wheels)
            if (engine::WheelCollider* wheel = ref.Get()) wheel->SetSteerAngle(angle);
    }
    car->ApplyStabilization(dt * 1000000.f);
}

void TrafficDriver::Klaxon() {
    const bool honk = klaxon.Tick(roadBlocked, engine::Time::DeltaTime(),
                                  [] { return engine::Random::Range(td::LaterHonkMin, td::LaterHonkMax); });
    if (!honk) return;
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(GetTransform().Position(), TypeOfSound::Klaxon);
}

void TrafficDriver::ProceedEnginePitchSound() {
    engine::AudioSource* source = EngineAudioSource.Get();
    if (!source) return;
    const float wanted = std::clamp(accelerationImitation + 0.35f, 0.35f, 1.1f);
    source->SetPitch(Towards(source->Pitch(), wanted, std::min(engine::Time::DeltaTime(), 1.f)));
}

void TrafficDriver::SlowUpdate() {
    if (engine::BoxCollider* box = trigger.Get()) {
        glm::vec3 size = box->Size();
        size.z = td::SensorDepth(speed);
        box->SetSize(size);
        glm::vec3 centre = box->Center();
        // Half the depth as centre keeps the near face at the driver's origin, so the box grows
        // only forward: at 20 m/s it is 24 deep and centred at 12.
        centre.z = size.z * 0.5f;
        box->SetCenter(centre);
    }
    DrivableVehicle* car = drivableVehicle.Get();
    const SectorManager* sectors = SectorManager::InstanceOrNull();
    if (!car || !sectors || !RootBody.Get()) return;
    const glm::vec3 at = car->GetTransform().Position();
    const CameraManager* cameras = CameraManager::Instance();
    const bool inView = cameras && cameras->IsInCameraFrustrum(at);
    if (td::MayLeave(sectors->IsInActiveSector(at), inView, LevelTime() - initTime, sectors->IsInActiveSector(initPoint)))
        DestroyVehicle();
}

void TrafficDriver::OnTriggerStay(engine::Collider& other) {
    const int layer = other.Owner().Layer();
    DrivableVehicle* vehicle = other.Owner().GetComponentInParent<DrivableVehicle>();
    if (!IsControlled) {
        lastVehicle.Reset(vehicle);
        pseudoObsacleObject.Reset();
        return;
    }
    stayTimeout = td::BlockHold;
    // A set bit frees its layer: contact on layer 8 leaves the road open when ignore4RoadBlock
    // contains 256. Masking with 31 keeps the shift within the mask's width.
    roadBlocked = !(ignore4RoadBlock & (1u << uint32_t(layer & 31)));
    if (calculateStartSpeed) {
        lastVehicle.Reset(vehicle);
        if (layer == PseudoObstacleLayerNumber) pseudoObsacleObject.Reset(&other.Owner());
        else pseudoObsacleObject.Reset();
    }
}

// One collider leaving clears the block at once, without waiting for stayTimeout. If another is
// still inside, its next OnTriggerStay decides the block again.
void TrafficDriver::OnTriggerEnd(engine::Collider& other) {
    lastVehicle.Reset();
    if (other.Owner().Layer() == PseudoObstacleLayerNumber) pseudoObsacleObject.Reset();
    roadBlocked = false;
}

}  // namespace game
