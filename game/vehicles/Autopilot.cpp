/*
 * Runs a car from the physics step: one of three start calls binds the car through Init, and
 * OnPhysicsStep then runs the chosen tactic for as long as isWorking holds. Each tactic works out
 * a steer and a throttle, which pass by reference through ProceedSensors and mostly ProceedStack
 * before ThrottleFixedUpdate and SteeringFixedUpdate put them on the body and wheels. The trigger
 * boxes raise five shared flags that a step reads and then clears. Calls out to doors, traffic or
 * race screens may destroy the autopilot, so its id is resolved again before fields are touched.
 * DeInit unbinds everything before the pooled object serves another car.
 */
#include "game/vehicles/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/missions/races/RacePositionController.h"
#include "game/missions/races/Racer.h"
#include "game/missions/races/UiRaceManager.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/car/SteeringWheels.h"

ENGINE_REGISTER_COMPONENT(game::Autopilot, "Autopilot");
ENGINE_REGISTER_COMPONENT(game::CollisionTrigger, "CollisionTrigger");

namespace game {

namespace ad = autopilot_driving;

namespace {

// Axes in the body's own frame, as AddRelativeForce and AddRelativeTorque take them; kForward also
// stands in when there is no car to ask.
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr glm::vec3 kForward{0.f, 0.f, 1.f};
// The target's speed (m/s) under which the chase may stop beside it.
constexpr float kDropTargetSpeed = ad::MaxTargetVelocityToDrop / ad::MsToKmh;
// The car's speed (m/s) under which the driver may get out; the way ahead sampled for water.
constexpr float kDropSpeed = 5.f;
constexpr float kDropPathSample = 50.f;

float LevelTime() { return float(engine::Time::TimeSinceLevelLoad()); }

// Gives a zero vector for a nearly zero input, where a plain division would yield NaN and spread
// it into the steering. Callers read zero as "no direction".
glm::vec3 UnitOr0(const glm::vec3& v) {
    const float l = glm::length(v);
    return l > 0.00001f ? v / l : glm::vec3(0.f);
}

// Distance on the ground plane, height left out: an offset of (3, 10, 4) gives 5.
float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

const char* SensorName(ad::Sensor kind) {
    for (const auto& e : ad::kSensorNames)
        if (e.value == kind) return e.name;
    return "?";
}

}  // namespace

// --- creation and the three starts ----------------------------------------------------------

void Autopilot::OnCreate() {
    // The area index becomes one bit of a mask, to be compared with the mask of a sampled path:
    // area 3 gives 8. A mask of 0 matches nothing, so the water test in the chase then passes
    // everywhere.
    const int area = engine::NavMesh::GetAreaFromName(WaterAreaName);
    // Without a water area no path crosses water.
    waterMask = area >= 0 && area < 31 ? int32_t(1u << uint32_t(area)) : 0;
    if (!NavMeshAgent.Get() && GameManager::ShowDebugs) engine::Log::Error("NavMeshAgent not found");
    engineAudioSource.Reset(GetComponent<engine::AudioSource>());
    // Driven by ProceedOnFixedUpdate in the physics step, so the boxes are restretched only while
    // the car is being driven; InitSensors does the first stretch itself.
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 0.5f);
    sensors = {};
    if (engine::SceneObject* parent = Triggers.Get())
        for (CollisionTrigger* trigger : parent->GetComponentsInChildren<CollisionTrigger>(true)) {
            // The cast turns a negative value into a huge one, so the single bound check below
            // rejects bad kinds at both ends.
            const auto index = size_t(trigger->SensorType);
            if (index >= sensors.size()) continue;
            if (sensors[index].Get()) {
                engine::Log::Error(Owner().Name() + ": a second " + SensorName(trigger->SensorType) +
                                   " sensor; the first is kept");
                continue;
            }
            // A trigger without a BoxCollider leaves the slot empty, which Init later reports as a
            // missing sensor.
            sensors[index].Reset(trigger->GetComponent<engine::BoxCollider>());
        }
}

// Binds body, car and wheels before checking anything, because GiveUp needs them to brake the car
// and hand it over. Sets isWorking only at the very end, so a failed start leaves the autopilot
// idle.
bool Autopilot::Init(Tactic mode, engine::Body* vehicleBody) {
    rootBody.Reset(vehicleBody);
    tactic = mode;
    DrivableVehicle* car = vehicleBody ? vehicleBody->Owner().GetComponent<DrivableVehicle>() : nullptr;
    drivableVehicle.Reset(car);
    wheels.clear();
    steeringWheels.Reset();
    if (vehicleBody) {
        steeringWheels.Reset(vehicleBody->Owner().GetComponent<SteeringWheels>());
        for (engine::WheelCollider* w : engine::WheelCollider::FindUnder(vehicleBody->Owner())) wheels.emplace_back(w);
    }
    // A pooled autopilot may carry the stuck timer and door wait of its last car; both start
    // afresh here.
    stuck = {};
    exitBlockTime = 0.f;
    std::string missing;
    if (!car) missing = "no vehicle";
    else if (!car->VehicleSpecificPrefab.Get()) missing = "no model data (MaxWidth, MaxHeight) on " + car->Owner().Name();
    else if (!NavMeshAgent.Get()) missing = "no NavMeshAgent";
    else
        for (size_t i = 0; i < sensors.size() && missing.empty(); ++i)
            if (!sensors[i].Get()) missing = std::string("no ") + SensorName(ad::Sensor(i)) + " sensor";
    if (!missing.empty()) {
        GiveUp(missing);
        return false;
    }
    // Sound is optional: a model that is no CarSpecific, or one without engine sounds, drives
    // silently and is no reason to give up.
    if (const auto* specific = dynamic_cast<const CarSpecific*>(car->VehicleSpecificPrefab.Get());
        specific && !specific->EngineSounds.empty())
        if (engine::AudioSource* source = engineAudioSource.Get()) {
            source->SetClip(specific->EngineSounds[0]);
            source->Play();
        }
    // Releases the brakes. ThrottleFixedUpdate sets motor torque only, so a brake torque left on
    // the wheels would hold against it for the whole drive.
    HoldWheels(0.f);
    InitSensors();
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
        // Undoes what ended the last drive: DeInit switches the agent's object off, and
        // DropPassangers and Drowning stop the agent.
        agent->Owner().SetActive(true);
        agent->SetIsStopped(false);
    }
    KeepNavigatorPlace();
    isWorking = true;
    return true;
}

void Autopilot::InitChase(engine::Body* vehicleBody) {
    if (!Init(Tactic::Chase, vehicleBody)) return;
    // Needs no null check: Init returns true only with a vehicle bound.
    const DrivableVehicle* car = drivableVehicle.Get();
    // Stays uncapped as the wanted speed; only the launch velocity below is limited. The division
    // turns km/h into m/s, so a MaxSpeed of 72 km/h launches at 20 m/s.
    cruiseVel = car->MaxSpeed;
    if (engine::Body* body = rootBody.Get(); body && !body->IsKinematic())
        body->SetVelocity(car->GetTransform().Forward() * std::min(cruiseVel, ad::SpeedLimit) / ad::MsToKmh);
}

void Autopilot::InitRace(std::vector<engine::Ref<engine::Transform>> points, std::shared_ptr<Racer> racerRecord,
                         int32_t rounds) {
    // A missing record or car goes on as a null body, which Init turns into the "no vehicle"
    // failure.
    DrivableVehicle* car = racerRecord ? racerRecord->GetDrivableVehicle() : nullptr;
    racer = std::move(racerRecord);
    waypoints = std::move(points);
    laps = rounds;
    lapIndex = 0;
    if (!Init(Tactic::Race, car ? car->MainRigidbody() : nullptr)) return;
    // Init has already set isWorking by now; GiveUp clears it again, so no step runs on a route
    // with a hole in it.
    if (std::any_of(waypoints.begin(), waypoints.end(), [](const auto& p) { return !p.Get(); })) {
        GiveUp("a way point of the race is missing");
        return;
    }
    if (waypoints.size() >= 2) {
        waypointIndex = 0;
        engine::NavMeshAgent* agent = NavMeshAgent.Get();
        if (agent->IsOnNavMesh()) agent->SetDestination(waypoints[0]->Position());
    }
    cruiseVel = drivableVehicle->MaxSpeed;
    // Comes last, so that a car that gave up on the way here is not entered in the standings.
    if (RacePositionController* standings = RacePositionController::Instance()) standings->AddItem(racer, false);
}

void Autopilot::InitWaypointTour(std::vector<engine::Ref<engine::Transform>> points, engine::Body* vehicleBody) {
    waypoints = std::move(points);
    if (!Init(Tactic::WaypointTour, vehicleBody)) return;
    if (std::any_of(waypoints.begin(), waypoints.end(), [](const auto& p) { return !p.Get(); })) {
        GiveUp("a way point of the tour is missing");
        return;
    }
    if (waypoints.size() >= 2) {
        // Picks the nearest point by straight distance, height included. The comparison is strict,
        // so of two equally near points the earlier one wins.
        const glm::vec3 at = rootBody->Position();
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < waypoints.size(); ++i)
            if (const float d = glm::distance(at, waypoints[i]->Position()); d < best) {
                best = d;
                waypointIndex = int32_t(i);
            }
        engine::NavMeshAgent* agent = NavMeshAgent.Get();
        if (agent->IsOnNavMesh()) agent->SetDestination(waypoints[size_t(waypointIndex)]->Position());
    }
    // Each tour car gets its own pace as a percentage of its top speed: a draw of 50 with a
    // MaxSpeed of 120 gives 60 km/h.
    cruiseVel = std::min(drivableVehicle->MaxSpeed * float(engine::Random::Range(20, 70)) * 0.01f, ad::SpeedLimit);
}

// Unbinds the car so that the pool can reuse the autopilot. The wheels are zeroed and the driver's
// event is unhooked before the references to them are dropped; the other way round there would be
// nothing left to reach them by.
void Autopilot::DeInit() {
    isWorking = false;
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->Owner().SetActive(false);
    speed = exitBlockTime = 0.f;
    stuck = {};
    KeepNavigatorPlace();
    if (engine::AudioSource* source = engineAudioSource.Get()) {
        source->Stop();
        source->SetClip({});
    }
    for (const auto& ref : wheels)
        if (engine::WheelCollider* w = ref.Get()) {
            w->SetMotorTorque(0.f);
            w->SetBrakeTorque(0.f);
            w->SetSteerAngle(0.f);
        }
    // A pooled driver must not reach the next car this autopilot drives.
    if (HitEntity* driver = instanceDriver.Get(); driver && driverDiedHandle) driver->DiedEvent.Remove(driverDiedHandle);
    driverDiedHandle = {};
    drivableVehicle.Reset();
    wheels.clear();
    steeringWheels.Reset();
    rootBody.Reset();
    target.Reset();
    waypoints.clear();
    racer.reset();
    instanceDriver.Reset();
    DriverExit = DriverWasKilled = false;
    DropSensorsStatus();
}

// The log flag is not reset by DeInit, so one pooled autopilot reports only its first failure,
// however many cars it fails on. Braking and the hand-over happen each time.
void Autopilot::GiveUp(const std::string& reason) {
    if (!templateLogged) engine::Log::Error(Owner().Name() + " cannot drive: " + reason + "; the car is left to the traffic");
    templateLogged = true;
    isWorking = false;
    HoldWheels(ad::BrakeTorque);
    // Chase cars are not handed over; they just stand braked. A null car, as after a failed "no
    // vehicle" check, also skips the hand-over.
    DrivableVehicle* car = drivableVehicle.Get();
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull(); traffic && car && tactic != Tactic::Chase)
        traffic->AddTrafficDriverForVehicle(car);
}

// Serves both ways: with BrakeTorque it pins the car, with 0 it frees the wheels for the next
// driver.
void Autopilot::HoldWheels(float brake) {
    for (const auto& ref : wheels)
        if (engine::WheelCollider* w = ref.Get()) {
            w->SetMotorTorque(0.f);
            w->SetBrakeTorque(brake);
        }
}

// --- the sensors ----------------------------------------------------------------------------

void Autopilot::InitSensors() {
    // Lays the boxes out across the car's width and height. Relies on Init having found all five
    // sensors, since the boxes are used below without a check.
    const VehicleSpecific* specific = drivableVehicle.Get() ? drivableVehicle->VehicleSpecificPrefab.Get() : nullptr;
    if (!specific) return;
    const float w = specific->MaxWidth, h = specific->MaxHeight;
    auto box = [this](ad::Sensor kind) { return sensors[size_t(kind)].Get(); };
    auto setSizeX = [](engine::BoxCollider* b, float x) {
        glm::vec3 size = b->Size();
        size.x = x;
        b->SetSize(size);
    };
    auto setLocalX = [](engine::Component* c, float x) {
        glm::vec3 p = c->GetTransform().LocalPosition();
        p.x = x;
        c->GetTransform().SetLocalPosition(p);
    };
    engine::BoxCollider *front = box(ad::Sensor::Front), *right = box(ad::Sensor::Right), *left = box(ad::Sensor::Left),
                        *rightBlock = box(ad::Sensor::RightBlocking), *leftBlock = box(ad::Sensor::LeftBlocking);
    setSizeX(front, w / 2.f);
    setSizeX(left, w / 4.f);
    setSizeX(right, w / 4.f);
    // Puts the side boxes flush against the front one, so the three together span the car's width.
    // For a width of 2 the front box is 1 wide and each side box 0.5, and side is 0.75: the right
    // box reaches from 0.5 to 1.
    const float side = (front->Size().x + right->Size().x) / 2.f;
    setLocalX(right, side);
    setLocalX(left, -side);
    // The blocking boxes start where the car's side ends: with a width of 2 and a box 0.4 wide the
    // offset is 1.2, so the box covers 1 to 1.4. The left box's width is used for both sides.
    const float outside = (w + leftBlock->Size().x) / 2.f;
    setLocalX(rightBlock, outside);
    setLocalX(leftBlock, -outside);
    for (const auto& ref : sensors) {
        engine::BoxCollider* b = ref.Get();
        glm::vec3 size = b->Size();
        size.y = h;
        b->SetSize(size);
        glm::vec3 p = b->GetTransform().LocalPosition();
        // Half the height lifts each box so that it stands on its parent's origin instead of being
        // half sunk below it.
        p.y = h / 2.f;
        b->GetTransform().SetLocalPosition(p);
    }
    UpdateSensors();
}

// Stretches each box to its length for the present speed. Moving the centre to half that length
// keeps the near end at the trigger's origin, so the box grows forwards only: length 12 puts the
// centre at 6.
void Autopilot::UpdateSensors() {
    for (size_t i = 0; i < sensors.size(); ++i) {
        engine::BoxCollider* b = sensors[i].Get();
        if (!b) continue;
        glm::vec3 size = b->Size();
        size.z = ad::SensorLength(ad::Sensor(i), speed);
        b->SetSize(size);
        glm::vec3 centre = b->Center();
        centre.z = size.z / 2.f;
        b->SetCenter(centre);
    }
}

// Raises the flag of one box for the coming step. A collider without a body, such as a wall,
// counts at once; a moving body is first tested for whether it matters.
void Autopilot::OnSensorStay(engine::Collider& otherCollider, Sensor sensor) {
    const engine::Body* body = rootBody.Get();
    if (const engine::Body* other = otherCollider.AttachedBody(); other && body) {
        // Positive when the other body pulls away ahead. The limit shrinks with distance: at 3 m a
        // body leaving faster than 2 m/s is ignored, while at 10 m the limit is -5, so only one
        // being closed on at 5 m/s or more still counts.
        const float closing = glm::dot(other->Velocity() - body->Velocity(), Forward());
        if (closing > 5.f - glm::distance(other->Position(), body->Position())) return;
    }
    switch (sensor) {
        case Sensor::Front: frontS = true; break;
        case Sensor::Right: rightS = true; break;
        case Sensor::Left: leftS = true; break;
        case Sensor::RightBlocking: rightBlockS = true; break;
        case Sensor::LeftBlocking: leftBlockS = true; break;
    }
}

void Autopilot::DropSensorsStatus() { frontS = leftS = leftBlockS = rightS = rightBlockS = false; }

void CollisionTrigger::FindAutopilot() {
    // Tried again each frame until it succeeds, since the trigger may be created before an
    // autopilot stands above it. Until then OnTriggerStay drops its hits.
    if (!autopilot.Get()) autopilot.Reset(Owner().GetComponentInParent<Autopilot>());
}

void CollisionTrigger::OnTriggerStay(engine::Collider& other) {
    if (Autopilot* pilot = autopilot.Get()) pilot->OnSensorStay(other, SensorType);
}

// --- each step --------------------------------------------------------------------------------

glm::vec3 Autopilot::Forward() const {
    const DrivableVehicle* car = drivableVehicle.Get();
    return car ? car->GetTransform().Forward() : kForward;
}

void Autopilot::OnPhysicsStep() {
    if (!isWorking) return;
    // The id is copied to the stack because the calls below may destroy this object. The test
    // resolves it first and asks IsDestroyPending only of a living object.
    const engine::ObjectId self = Id();
    auto gone = [&] { return !engine::Object::Resolve(self) || IsDestroyPending(); };
    DrivableVehicle* car = drivableVehicle.Get();
    engine::Body* body = rootBody.Get();
    if (!car || !body) {
        GiveUp("its vehicle is gone");
        return;
    }
    // The hero took the wheel: the car is his now.
    if (const DriverStatus* driver = car->CurrentDriver.Get(); driver && driver->IsPlayer() && tactic != Tactic::Race) {
        // A race is left out of this test because RaceFixedUpdate deals with a player at the wheel
        // itself, and still finishes that step.
        isWorking = false;
        HoldWheels(0.f);
        return;
    }
    if (car->DeepInWater) {
        Drowning();
        return;
    }
    const float dt = engine::Time::FixedDeltaTime();
    // Runs before speed is refreshed, so the sensors are stretched by the speed of the step
    // before.
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    if (gone() || !isWorking || !rootBody.Get()) return;
    // Forward part of the velocity in the car's frame: negative when rolling backwards, near zero
    // when sliding sideways.
    speed = car->GetTransform().InverseTransformDirection(body->Velocity()).z;
    // Uses the full velocity instead of the forward part, so a car that slides or falls does not
    // count as stuck.
    stuck.Tick(glm::length(body->Velocity()) * ad::MsToKmh, dt);
    bool stepDone = true;
    switch (tactic) {
        case Tactic::Chase: stepDone = ChaseFixedUpdate(dt); break;
        case Tactic::WaypointTour: stepDone = WaypointTourFixedUpdate(dt); break;
        case Tactic::Race: stepDone = RaceFixedUpdate(dt); break;
        default: GiveUp("an unknown tactic " + std::to_string(int32_t(tactic))); return;
    }
    if (gone()) return;
    if (stepDone)
        if (DrivableVehicle* v = drivableVehicle.Get()) v->ApplyStabilization(ad::StabilizationForce * dt);
    if (gone()) return;
    // The flags hold for one step only. Without this a box touched once would slow the car for the
    // rest of the drive.
    DropSensorsStatus();
}

void Autopilot::OnFrame() {
    if (isWorking) KeepNavigatorPlace();
}

// Pins the agent to its parent's origin every frame, so that it plans from where the car is and
// does not run ahead along its own path.
void Autopilot::KeepNavigatorPlace() {
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->GetTransform().SetLocalPosition(glm::vec3(0.f));
}

void Autopilot::SetDestination(const glm::vec3& point, float timeOut) {
    const float now = LevelTime();
    // Requests closer together than timeOut are dropped: with 1 s and a last request at 12.0, one
    // at 12.6 does nothing. The distant chase asks on every step, so its next accepted request
    // carries the fresh aim.
    if (now - lastTimeSetDestination < timeOut) return;
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get(); agent && agent->IsOnNavMesh() && agent->Enabled())
        agent->SetDestination(point);
    // Stamped even when the agent was off the mesh and took nothing, so a failed request waits out
    // the time as well.
    lastTimeSetDestination = now;
}

void Autopilot::ProceedSensors(float& resultThrottle, float& resultSteer, float shouldBeSpeed) {
    ad::ProceedSensors(SensorHits(), stuck.isStacked, speed, resultThrottle, resultSteer, shouldBeSpeed);
}

void Autopilot::ProceedStack(float& resultThrottle, float& resultSteer, float dt) { stuck.Proceed(resultThrottle, resultSteer, dt); }

void Autopilot::ThrottleFixedUpdate(float throttle, float dt) {
    // The body is pushed directly, on top of the wheel torque, so a car with no wheels found still
    // moves.
    if (engine::Body* body = rootBody.Get()) body->AddRelativeForce(kForward * ad::ThrottleForce(throttle, speed, dt));
    // The torque is shared equally, a quarter each for four wheels. A wheel that has since
    // vanished still counts in the divisor, so the others do not take over its share.
    const float motor = wheels.empty() ? 0.f : throttle * ad::EngineTorque * dt / float(wheels.size());
    for (const auto& ref : wheels)
        if (engine::WheelCollider* w = ref.Get()) w->SetMotorTorque(motor);
}

void Autopilot::SteeringFixedUpdate(float steer, float dt) {
    // As with the throttle, the body is turned directly; the wheel angles further down are set
    // only if the car has a SteeringWheels component.
    if (engine::Body* body = rootBody.Get()) body->AddRelativeTorque(kUp * ad::SteerTorque(steer, speed, dt));
    const DrivableVehicle* car = drivableVehicle.Get();
    SteeringWheels* steered = steeringWheels.Get();
    if (!car || !steered) return;
    const float angle = ad::SteerAngle(steer, speed, car->MaxSpeed);
    for (const auto& ref : steered->Wheels)
        if (engine::WheelCollider* w = ref.Get()) w->SetSteerAngle(angle);
}

glm::vec3 Autopilot::AgentWay(const glm::vec3& goal) const {
    const engine::NavMeshAgent* agent = NavMeshAgent.Get();
    if (agent && agent->IsOnNavMesh()) return UnitOr0(agent->DesiredVelocity());
    // Off the mesh (pushed off the road) the agent has no way to tell: straight for the goal,
    // rather than straight on into the blue.
    const DrivableVehicle* car = drivableVehicle.Get();
    // Without a car the goal itself is taken as the position, so the difference is zero and
    // UnitOr0 returns no direction.
    const glm::vec3 at = car ? car->GetTransform().Position() : goal;
    return UnitOr0(glm::vec3(goal.x - at.x, 0.f, goal.z - at.z));
}

// Shared end of the race and tour steps; the caller must have made sure of the vehicle. The order
// matters: the sensors settle throttle and steer first, then the stuck recovery may override both,
// and only the outcome reaches the wheels.
void Autopilot::FollowAgent(const glm::vec3& goal, float shouldBeSpeed, float dt) {
    const glm::vec3 wanted = AgentWay(goal);
    const glm::vec3 local = drivableVehicle->GetTransform().InverseTransformDirection(wanted);
    float steer = ad::SteerTowards(local);
    float throttle = 0.f;
    ProceedSensors(throttle, steer, shouldBeSpeed);
    ProceedStack(throttle, steer, dt);
    ThrottleFixedUpdate(throttle, dt);
    SteeringFixedUpdate(steer, dt);
}

// --- the modes --------------------------------------------------------------------------------

bool Autopilot::ChaseFixedUpdate(float dt) {
    DrivableVehicle* car = drivableVehicle.Get();
    const engine::Transform& carT = car->GetTransform();
    // Chosen anew each step, so the chase follows the hero in and out of cars: his own body while
    // he is on foot, otherwise the vehicle he drove last.
    target.Reset();
    if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) {
        if (game::Player* hero = entry->Player(); hero && !entry->IsDrivingAVehicle()) target.Reset(hero->MainRigidbody());
        else if (DrivableVehicle* last = entry->LastDrivableVehicle.Get()) target.Reset(last->MainRigidbody());
    }
    float steer = 0.f, throttle = 0.f;
    const engine::Body* chased = target.Get();
    if (!chased) {
        // Nobody to chase: the car slows to a stand where it is.
        ProceedSensors(throttle, steer, 0.f);
    } else {
        const glm::vec3 at = carT.Position();
        const glm::vec3 targetAt = chased->Position();
        const glm::vec3 targetForward = chased->Owner().GetTransform().Forward();
        const float d = Horizontal(at, targetAt);
        // Both conditions must hold. A near but fast target is still chased, and so is a standing
        // one farther off.
        if (d < MaxDistanceToDrop && glm::length(chased->Velocity()) < kDropTargetSpeed) {
            // Park alongside, facing the way the target faces.
            steer = carT.InverseTransformDirection(targetForward).x;
            // The wanted speed is 0 and ProceedStack is left out on purpose: standing still is the
            // aim here, and the recovery would back the car out again.
            ProceedSensors(throttle, steer, 0.f);
            // The door check runs at most once per ExitBlockedCheckFreq, counted down at the end
            // of the step. Rolling backwards gives a negative speed and passes this test too.
            if (speed < kDropSpeed && exitBlockTime <= 0.f) {
                exitBlockTime = ad::ExitBlockedCheckFreq;
                glm::vec3 offset(0.f);
                engine::NavMeshHit sampled;
                const engine::NavMeshAgent* agent = NavMeshAgent.Get();
                const engine::ObjectId self = Id();
                const bool blocked = car->IsDoorBlockedOffset(DropPassengersBlockingLayer, &rootBody->GetTransform(), offset, true);
                // The door check can end the drive or the object, so the fields are tested again
                // before they are used.
                if (!engine::Object::Resolve(self) || !isWorking || !drivableVehicle.Get()) return false;
                // With every area allowed the sampled walk stops only where the way ends: only
                // water where it stops keeps the driver in.
                if (agent) agent->SamplePathPosition(engine::NavMesh::AllAreas, kDropPathSample, sampled);
                // With water as area 3 the mask is 8: a path sample that stops on mask 8 keeps the
                // driver in, one that stops on mask 1 lets him out.
                if (!blocked && !car->DeepInWater && !(sampled.mask & waterMask)) {
                    isWorking = false;
                    DropPassangers();
                    // The car may be gone with its autopilot's fields: the step ends here.
                    return false;
                }
            }
        } else {
            // Aims at a spot ahead of the target along its facing, so the car tries to cut it off
            // instead of trailing it.
            const glm::vec3 aim = targetAt + targetForward * ad::TargetForwardShift;
            glm::vec3 wanted;
            // Far off, the agent finds the way round obstacles; close in, the car heads straight
            // for the aim.
            if (d > ad::NavigatorToUseDistance) {
                SetDestination(aim, 1.f);
                wanted = AgentWay(aim);
            } else {
                wanted = UnitOr0(aim - at);
            }
            const glm::vec3 local = carT.InverseTransformDirection(wanted);
            steer = ad::SteerTowards(local);
            // With the goal behind, the car turns at a tenth of its pace: 150 km/h becomes 15.
            float shouldBeSpeed = ad::GoalBehind(local) ? cruiseVel * 0.1f : cruiseVel;
            if (glm::distance(glm::vec3(at.x, 0.f, at.z), aim) < ad::CheckChaseDistance) shouldBeSpeed = 0.f;
            ProceedSensors(throttle, steer, shouldBeSpeed);
            ProceedStack(throttle, steer, dt);
        }
    }
    ThrottleFixedUpdate(throttle, dt);
    SteeringFixedUpdate(steer, dt);
    if (exitBlockTime > 0.f) exitBlockTime -= dt;
    return true;
}

bool Autopilot::RaceFixedUpdate(float dt) {
    DrivableVehicle* car = drivableVehicle.Get();
    const DriverStatus* driver = car->CurrentDriver.Get();
    if (!driver) {
        GiveUp("the race car " + car->Owner().Name() + " has no driver");
        return false;
    }
    // The player took the race car over: the rest of this step still drives it.
    if (driver->IsPlayer()) isWorking = false;
    if (waypoints.empty()) return true;
    const engine::Transform* point = waypoints[size_t(waypointIndex)].Get();
    if (!point) {
        GiveUp("a way point of the race is gone");
        return false;
    }
    distanceToPoint = glm::distance(car->GetTransform().Position(), point->Position());
    // Published before the index advances, so the standings get a distance that belongs to the way
    // point sent with it.
    if (Racer* record = racer.get()) {
        record->SetLap(lapIndex);
        record->SetWaypointIndex(waypointIndex);
        record->SetDistanceToPoint(distanceToPoint);
    }
    if (distanceToPoint < ad::CheckDistance) {
        // Wraps round the route: with 5 points, index 4 goes to 0. A lap counts on reaching the
        // last point, not on passing the first one again.
        waypointIndex = (waypointIndex + 1) % int32_t(waypoints.size());
        if (waypointIndex == 0) {
            ++lapIndex;
            // lapIndex starts at 0, so a race of 3 laps ends when the third wrap makes it 3.
            if (lapIndex == laps) {
                const engine::ObjectId self = Id();
                Finish();
                // Handed to the traffic: the traffic driver drives from here on.
                if (!engine::Object::Resolve(self)) return false;
                return false;
            }
        }
        if (const engine::Transform* next = waypoints[size_t(waypointIndex)].Get()) SetDestination(next->Position(), 1.f);
    }
    // Looked up again because the index may just have moved on: the car steers for the new point
    // in the same step.
    if (const engine::Transform* next = waypoints[size_t(waypointIndex)].Get()) FollowAgent(next->Position(), cruiseVel, dt);
    return true;
}

bool Autopilot::WaypointTourFixedUpdate(float dt) {
    if (waypoints.empty()) return true;
    const engine::Transform* point = waypoints[size_t(waypointIndex)].Get();
    if (!point) {
        GiveUp("a way point of the tour is gone");
        return false;
    }
    if (glm::distance(drivableVehicle->GetTransform().Position(), point->Position()) < ad::CheckDistance) {
        // Wraps like the race but counts no laps, so a tour goes round until something else ends
        // it.
        waypointIndex = (waypointIndex + 1) % int32_t(waypoints.size());
        if (const engine::Transform* next = waypoints[size_t(waypointIndex)].Get()) SetDestination(next->Position(), 1.f);
    }
    if (const engine::Transform* next = waypoints[size_t(waypointIndex)].Get()) FollowAgent(next->Position(), cruiseVel, dt);
    return true;
}

void Autopilot::Finish() {
    DrivableVehicle* car = drivableVehicle.Get();
    // Keeps a checked reference to the car, because the result screen and the traffic may destroy
    // the car or this object between the calls.
    const engine::Ref<DrivableVehicle> carRef(car);
    const engine::ObjectId self = Id();
    if (car && car->Owner().CompareTag("Racer"))
        if (UiRaceManager* screens = UiRaceManager::InstanceOrNull()) screens->AddItemToResultTable(racer, false);
    if (!engine::Object::Resolve(self)) return;
    // Cleared before the hand-over, so that the autopilot and the traffic driver do not both push
    // the car.
    isWorking = false;
    // The wheels keep the last torque they were given: the car rolls on, no longer driven.
    HoldWheels(0.f);
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull(); traffic && carRef.Get())
        traffic->AddTrafficDriverForVehicle(carRef.Get());
    // The tag goes last, since the result table entry above depends on it. Without it
    // DropPassangers treats the car like any other and may let its driver out.
    if (DrivableVehicle* v = carRef.Get()) v->Owner().SetTag("Untagged");
}

// --- letting go -------------------------------------------------------------------------------

void Autopilot::DropPassangers() {
    isWorking = false;
    DriverExit = true;
    const engine::ObjectId self = Id();
    DrivableVehicle* car = drivableVehicle.Get();
    // Falls back to the car above in the hierarchy, so the call also works when no drive has bound
    // a vehicle.
    if (!car) car = Owner().GetComponentInParent<DrivableVehicle>();
    const engine::Ref<DrivableVehicle> carRef(car);
    if (engine::Body* body = car ? car->MainRigidbody() : nullptr; body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.f));
    DummyDriver* dummy = car ? car->DummyDriver.Get() : nullptr;
    // A car tagged "Racer" keeps its driver inside; it is only stopped and braked.
    if (dummy && dummy->HaveDriver() && !car->Owner().CompareTag("Racer")) {
        const engine::Ref<DummyDriver> dummyRef(dummy);
        DriverWasKilled = dummy->DriverDead;
        // The slot is given back once per driver: right now if he is already dead, otherwise when
        // his pooled object returns.
        if (DriverWasKilled)
            if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->FreeCopVehicleSlot();
        PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
        HitEntity* disturber = entry ? entry->Player() : nullptr;
        dummy->InitOutOfVehicle(false, disturber, false);
        if (!engine::Object::Resolve(self)) return;
        if (DrivableVehicle* v = carRef.Get()) v->OpenVehicleDoor(VehicleDoor::LeftDoor, false);
        if (!engine::Object::Resolve(self)) return;
        BaseStatusNPC* status = dummyRef.Get() ? dummyRef->InitedStatusNPC() : nullptr;
        instanceDriver.Reset(status);
        if (status) {
            // The handle is kept so that DeInit or ChangeDropedCopKillEvent can unhook this
            // object; otherwise the driver's death would be reported to an autopilot already
            // driving another car.
            driverDiedHandle = status->DiedEvent.Add(this, &Autopilot::DropedCopKillEvent);
            PoolManager* pool = PoolManager::InstanceOrNull();
            engine::SceneObject* npcObject = &status->Owner();
            // The pool hook belongs on the BaseNPC's object when one is found at or above the
            // status component; otherwise the status component's own object is used.
            if (BaseNPC* npc = status->Owner().GetComponentInParent<BaseNPC>()) npcObject = &npc->Owner();
            if (pool && !DriverWasKilled)
                pool->AddBeforeReturnEvent(npcObject, [](engine::SceneObject&) {
                    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->FreeCopVehicleSlot();
                });
            const engine::Ref<engine::SceneObject> npcRef(npcObject);
            if (pool && carRef.Get()) {
                const engine::Ref<engine::SceneObject> carObject(&carRef->Owner());
                // When the car goes back to the pool, a driver still parented under it is returned
                // first, so he does not vanish along with the car. The callback captures
                // references by value and not this object, because it may run long after the drive
                // has ended.
                pool->AddBeforeReturnEvent(&carRef->Owner(), [npcRef, carObject](engine::SceneObject&) {
                    engine::SceneObject* npc = npcRef.Get();
                    const engine::SceneObject* home = carObject.Get();
                    if (!npc || !home) return;
                    // Walks up from the driver's parent; one who has left the car's hierarchy
                    // reaches the root without a match and is left alone.
                    for (const engine::Transform* t = npc->GetTransform().Parent(); t; t = t->Parent())
                        if (&t->Owner() == home) {
                            if (PoolManager* p = PoolManager::InstanceOrNull()) p->ReturnToPool(npc);
                            return;
                        }
                });
            }
        }
    }
    // Reached with or without a driver let out, so the car ends up braked either way.
    HoldWheels(ad::BrakeTorque);
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get(); agent && agent->Owner().ActiveInHierarchy() && agent->Enabled())
        agent->SetIsStopped(true);
}

// Only notes the death. The police slot is freed later, when the driver's object returns to the
// pool.
void Autopilot::DropedCopKillEvent() { DriverWasKilled = true; }

void Autopilot::ChangeDropedCopKillEvent() {
    // Clearing the handle afterwards makes a second call, or a later DeInit, do nothing.
    if (HitEntity* driver = instanceDriver.Get(); driver && driverDiedHandle) driver->DiedEvent.Remove(driverDiedHandle);
    driverDiedHandle = {};
}

void Autopilot::Drowning() {
    // Ends the drive as DropPassangers does, but the driver stays inside and DriverExit is left
    // untouched.
    isWorking = false;
    if (engine::Body* body = rootBody.Get(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.f));
    HoldWheels(ad::BrakeTorque);
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get();
        agent && ((agent->Owner().ActiveInHierarchy() && agent->Enabled()) || agent->IsOnNavMesh()))
        agent->SetIsStopped(true);
}

}  // namespace game
