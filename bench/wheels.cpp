// 200 cars of four wheel colliders driving over the demo city's static colliders (the boxes of
// content/Scenes/Game.json) for 1,000 physics steps, through the engine's wheel colliders and
// with Bullet's own raycast vehicle given the same chassis, suspension, tyre grip and drive.
// Both sides cast one ray per wheel per step against the same city (the engine meets boxes with
// an exact slab test, the raycast vehicle with Bullet's general convex ray test); the engine's
// tyres do more arithmetic (the wheels' spin, slip curves, shared grip). A run refuses to count
// unless nine in ten wheel casts found the ground. Counters: wheel casts and grounded wheels
// per run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kSteps = 1000;
constexpr int kCars = 200;
constexpr float kMass = 1200.f;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000.f, kDamper = 4500.f;
constexpr float kMotorTorque = 150.f;
constexpr float kMaxSteer = 15.f;  // degrees
const Vec3 kChassis{1.8f, 0.6f, 4.f};
const Vec3 kWheelPlaces[4] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};

struct StaticBox {
    Vec3 at, size;
    Quat rotation;
};

// The city's solid static boxes and 200 starting points on its ground, read once.
struct City {
    std::vector<StaticBox> boxes;
    std::vector<Vec3> starts;

    static const City& Get() {
        static const City city;
        return city;
    }

private:
    City() {
        engine::Log::SetQuiet(true);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::World world;
        engine::PhysicsWorld& physics = engine::PhysicsWorld::Install(world);
        engine::Scene* scene = engine::SceneLibrary::Of(world).LoadNow("Game");
        if (!scene) return;
        for (engine::SceneObject* root : scene->Roots())
            for (engine::BoxCollider* c : root->GetComponentsInChildren<engine::BoxCollider>()) {
                if (c->IsTrigger() || c->AttachedBody()) continue;
                const engine::Transform& t = c->GetTransform();
                Vec3 scale = glm::abs(t.LossyScale());
                boxes.push_back({t.Position() + t.Rotation() * (c->Center() * t.LossyScale()), c->Size() * scale, t.Rotation()});
            }
        // Starting points on open ground: a grid of downward rays whose first hit is low.
        physics.SyncTransforms();
        for (float x = -400.f; x <= 400.f && starts.size() < size_t(kCars); x += 23.f)
            for (float z = -400.f; z <= 400.f && starts.size() < size_t(kCars); z += 29.f) {
                engine::RaycastHit hit;
                if (!physics.Raycast({x, 60.f, z}, {0, -1, 0}, &hit, 100.f) || hit.point.y > 1.f || hit.normal.y < 0.99f)
                    continue;
                if (physics.CheckBox({x, hit.point.y + 1.2f, z}, {2.5f, 1.f, 3.5f})) continue;  // something beside
                starts.push_back({x, hit.point.y + 0.66f, z});
            }
    }
};

float SteerAt(int car, int step) { return kMaxSteer * std::sin(0.5f * float(step) * kStep + float(car)); }

// The cars through the engine: bodies with a box collider and four wheel colliders.
struct LayerCars {
    engine::World world;
    std::vector<std::array<engine::WheelCollider*, 4>> wheels;
    int step = 0;
    long grounded = 0;

    explicit LayerCars(const City& city) {
        engine::PhysicsWorld::Install(world);
        for (const StaticBox& b : city.boxes) {
            engine::SceneObject& o = world.CreateObject("Static");
            o.GetTransform().SetPositionAndRotation(b.at, b.rotation);
            o.AddComponent<engine::BoxCollider>()->SetSize(b.size);
        }
        for (const Vec3& at : city.starts) {
            engine::SceneObject& car = world.CreateObject("Car");
            car.GetTransform().SetPosition(at);
            car.AddComponent<engine::BoxCollider>()->SetSize(kChassis);
            car.AddComponent<engine::Body>()->SetMass(kMass);
            std::array<engine::WheelCollider*, 4> set{};
            for (int i = 0; i < 4; ++i) {
                engine::SceneObject& w = world.CreateObject("Wheel");
                w.GetTransform().SetParent(&car.GetTransform());
                w.GetTransform().SetLocalPosition(kWheelPlaces[i]);
                auto* wheel = w.AddComponent<engine::WheelCollider>();
                wheel->SetRadius(kRadius);
                wheel->SetSuspensionDistance(kTravel);
                wheel->SetSuspensionSpring({kSpring, kDamper, 0.5f});
                set[size_t(i)] = wheel;
            }
            wheels.push_back(set);
        }
    }
    void Step() {
        for (size_t c = 0; c < wheels.size(); ++c) {
            const float steer = SteerAt(int(c), step);
            for (int i = 0; i < 4; ++i) {
                wheels[c][size_t(i)]->SetMotorTorque(kMotorTorque);
                if (i < 2) wheels[c][size_t(i)]->SetSteerAngle(steer);
            }
        }
        world.Frame(kStep);
        for (const auto& set : wheels)
            for (const auto* w : set) grounded += w->IsGrounded() ? 1 : 0;
        ++step;
    }
};

// The same cars on Bullet's raycast vehicle: its suspension is per unit of chassis mass, its
// drive a force at the contact (the motor torque over the radius), its grip one coefficient.
struct BareCars {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btDefaultVehicleRaycaster raycaster{&dynamics};
    btBoxShape chassis{btVector3(kChassis.x, kChassis.y, kChassis.z) * 0.5f};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    int step = 0;
    long grounded = 0;

    explicit BareCars(const City& city) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        for (const StaticBox& b : city.boxes) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            // The raycast vehicle stands only on rigid bodies: the city's boxes are ones of no mass.
            btRigidBody::btRigidBodyConstructionInfo ci(0.f, nullptr, shapes.back().get());
            ci.m_startWorldTransform = btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                                                   btVector3(b.at.x, b.at.y, b.at.z));
            auto o = std::make_unique<btRigidBody>(ci);
            dynamics.addRigidBody(o.get());
            statics.push_back(std::move(o));
        }
        btVector3 inertia;
        chassis.calculateLocalInertia(kMass, inertia);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = kSpring / kMass;
        tuning.m_suspensionCompression = kDamper / kMass;
        tuning.m_suspensionDamping = kDamper / kMass;
        tuning.m_maxSuspensionTravelCm = kTravel * 100.f;
        tuning.m_frictionSlip = 1.f;
        tuning.m_maxSuspensionForce = 1e5f;
        for (const Vec3& at : city.starts) {
            btRigidBody::btRigidBodyConstructionInfo ci(kMass, nullptr, &chassis, inertia);
            ci.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
            auto body = std::make_unique<btRigidBody>(ci);
            body->setActivationState(DISABLE_DEACTIVATION);
            dynamics.addRigidBody(body.get());
            auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
            v->setCoordinateSystem(0, 1, 2);
            for (int i = 0; i < 4; ++i) {
                const Vec3& p = kWheelPlaces[i];
                v->addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel * 0.5f, kRadius,
                            tuning, i < 2);
            }
            dynamics.addAction(v.get());
            bodies.push_back(std::move(body));
            vehicles.push_back(std::move(v));
        }
    }
    ~BareCars() {
        for (auto& v : vehicles) dynamics.removeAction(v.get());
        for (auto& b : bodies) dynamics.removeRigidBody(b.get());
        for (auto& o : statics) dynamics.removeRigidBody(o.get());
    }
    void Step() {
        for (size_t c = 0; c < vehicles.size(); ++c) {
            const float steer = SteerAt(int(c), step) * 3.14159265f / 180.f;
            for (int i = 0; i < 4; ++i) {
                vehicles[c]->applyEngineForce(kMotorTorque / kRadius, i);
                if (i < 2) vehicles[c]->setSteeringValue(steer, i);
            }
        }
        dynamics.stepSimulation(kStep, 0, kStep);
        for (const auto& v : vehicles)
            for (int i = 0; i < v->getNumWheels(); ++i) grounded += v->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
        ++step;
    }
};

template <class Cars>
void Drive(benchmark::State& state) {
    const City& city = City::Get();
    if (city.starts.size() < size_t(kCars)) {
        state.SkipWithError(("the city offers room for only " + std::to_string(city.starts.size()) + " cars").c_str());
        return;
    }
    long grounded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cars = std::make_unique<Cars>(city);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) cars->Step();
        state.PauseTiming();
        grounded = cars->grounded;
        cars.reset();
        state.ResumeTiming();
    }
    const double casts = double(kCars) * 4 * kSteps;
    if (double(grounded) < 0.9 * casts)
        state.SkipWithError(("only " + std::to_string(grounded) + " of the wheel casts found the ground").c_str());
    state.counters["casts"] = casts;
    state.counters["grounded"] = double(grounded);
}

void LayerWheels(benchmark::State& state) { Drive<LayerCars>(state); }
void BulletRaycastVehicles(benchmark::State& state) { Drive<BareCars>(state); }
BENCHMARK(LayerWheels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BulletRaycastVehicles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
