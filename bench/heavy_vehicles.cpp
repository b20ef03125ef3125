// The heavy vehicles driven for 60 s at 50 physics steps a second (3,000 timed steps on a flat
// ground), each beside the same bodies pushed by a bare component with what its controller
// gives: the tank at full throttle on its eight track wheels beside the same motor torque set
// directly; the helicopter climbing from a spun-up rotor beside the same lift added directly;
// the mech walking by its animator beside the same animator told to walk once. The difference
// is what each controller and its vehicle's own hooks cost per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FlatGround.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/input/InputManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/helicopter/HelicopterController.h"
#include "game/vehicles/mech/MechController.h"
#include "game/vehicles/tank/TankController.h"

#include "MeasureFrames.h"

namespace {

constexpr float kStep = 0.02f;
// Given to Iterations, this fixes the count instead of letting the library choose one, so both
// sides of a pair are timed over the same stretch of driving.
constexpr int kSteps = 50 * 60;

// The tank controller's torque at full throttle below its top speed, without the controller.
struct BareTracks : engine::Component {
    std::vector<engine::WheelCollider*> wheels;
    void OnPhysicsStep() override {
        // A wheel off the ground, or turning at 1000 rpm or more either way, gets no torque. The
        // 1500 and 1000 match the EngineTorque and MaxSpeed that Tank gives the driven one, so
        // change them together.
        for (engine::WheelCollider* w : wheels) w->SetMotorTorque(w->IsGrounded() && std::abs(w->Rpm()) < 1000.f ? 1500.f : 0.f);
    }
};

// The flight controller's climb from a spun-up rotor, without the controller.
struct BareLift : engine::Component {
    // Must be set before the first step, which uses it unchecked; Helicopter does so while the
    // object is still inactive.
    engine::Body* body = nullptr;
    float climb = 0.f;
    void OnPhysicsStep() override {
        // The push grows by 0.2 a step, so from 0 it reaches its limit of 20 after about 100
        // steps, or 2 s.
        climb = std::min(climb + 0.2f, 20.f);
        // At a height of 200 the push flips to -20 and is held there until the body sinks below;
        // it then needs about 200 steps, 4 s, to build up to 20 again. This keeps the body near
        // that height for the rest of a long run.
        if (body->Position().y >= 200.f) climb = -20.f;
        // The rotation turns the push to the body's own up direction. As an acceleration it acts
        // the same whatever the mass.
        body->AddForce(body->Rotation() * glm::vec3(0.f, climb, 0.f), engine::ForceMode::Acceleration);
    }
};

// The world of one run, with builders for the three vehicles. Each builder makes either the driven
// vehicle or its bare twin from the same body and colliders, and activates it only when it is
// fully set up.
struct Ground {
    engine::World world;
    std::shared_ptr<engine::VirtualAxis> vertical, climb;

    // Both axes are pushed to 1 and left there, which holds full throttle and full climb for the
    // whole run. The bare vehicles get them too, so the two worlds differ only in the vehicle.
    Ground() {
        bench_support::SetUpFlatGround(world, kStep);
        engine::VirtualInput& input = engine::InputSystem::Of(world).Virtual();
        vertical = input.CreateAxis("Vertical");
        vertical->Update(1.f);
        climb = input.CreateAxis("Vertical_Heli");
        climb->Update(1.f);
    }

    // Makes an inactive object to serve as a controller prefab: the vehicle is pointed at it, and
    // being inactive it does not act as a vehicle controller of its own.
    engine::SceneObject& Template(const std::string& name) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        return o;
    }
    // A root with its body and, for a drivable one, the source box and the health.
    engine::SceneObject& Root(const std::string& name, float mass, const glm::vec3& hull, float hullCentre, bool drivable) {
        engine::SceneObject& o = world.CreateObject(name);
        // The root is returned inactive so that the caller can add and configure the rest first;
        // the caller has to activate it.
        o.SetActive(false);
        o.GetTransform().SetPosition({0.f, 0.f, -2000.f});
        o.AddComponent<engine::Body>()->SetMass(mass);
        engine::SceneObject& health = world.CreateObject("Health");
        health.GetTransform().SetParent(&o.GetTransform(), false);
        // The solid box is raised by moving its object, the trigger box below by shifting its
        // centre, and both cover the same space. For the tank, a height of 1.1 centred at 1.05
        // spans 0.5 to 1.6 above the root.
        health.GetTransform().SetLocalPosition({0.f, hullCentre, 0.f});
        health.AddComponent<engine::BoxCollider>()->SetSize(hull);
        // The trigger box the hero's sensor finds a vehicle by, on both sides.
        engine::SceneObject& source = world.CreateObject("Source");
        source.GetTransform().SetParent(&o.GetTransform(), false);
        auto* box = source.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(hull);
        box->SetCenter({0.f, hullCentre, 0.f});
        // Only the components depend on this; the bare vehicle keeps both boxes, so the collision
        // work is alike on the two sides.
        if (drivable) {
            health.AddComponent<game::VehicleStatus>();
            source.AddComponent<game::VehicleSource>();
        }
        return o;
    }

    engine::SceneObject& Tank(bool drivable) {
        engine::SceneObject& o = Root("Tank", 6000.f, {3.4f, 1.1f, 6.4f}, 1.05f, drivable);
        // Row 0 holds the left wheels and row 1 the right ones.
        std::vector<engine::WheelCollider*> rows[2];
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 4; ++i) {
                engine::SceneObject& w = world.CreateObject("Wheel");
                w.GetTransform().SetParent(&o.GetTransform(), false);
                // Four wheels a side, 1.4 apart: z is 2.1, 0.7, -0.7 and -2.1, so they sit evenly
                // about the root.
                w.GetTransform().SetLocalPosition({side == 0 ? -1.5f : 1.5f, 0.55f, 2.1f - 1.4f * float(i)});
                auto* wheel = w.AddComponent<engine::WheelCollider>();
                wheel->SetRadius(0.45f);
                wheel->SetSuspensionDistance(0.25f);
                wheel->SetSuspensionSpring({120000.f, 12000.f, 0.5f});
                rows[side].push_back(wheel);
            }
        }
        if (!drivable) {
            auto* bare = o.AddComponent<BareTracks>();
            bare->wheels = rows[0];
            bare->wheels.insert(bare->wheels.end(), rows[1].begin(), rows[1].end());
            o.SetActive(true);
            return o;
        }
        auto* tank = o.AddComponent<game::DrivableTank>();
        for (engine::WheelCollider* w : rows[0]) tank->WheelCollidersLeft.emplace_back(w);
        for (engine::WheelCollider* w : rows[1]) tank->WheelCollidersRight.emplace_back(w);
        engine::SceneObject& controller = Template("Tank Controller");
        controller.AddComponent<game::TankController>()->EngineTorque = 1500.f;
        // The prefab and the top speed are in place before the tank is activated and initialised.
        tank->VehicleControllerPrefab.Reset(&controller);
        tank->MaxSpeed = 1000.f;
        o.SetActive(true);
        tank->Init();
        // No driver object is passed; the input comes from the held axes and the stick component
        // instead.
        tank->Drive(nullptr);
        return o;
    }

    engine::SceneObject& Helicopter(bool drivable) {
        engine::SceneObject& o = Root("Helicopter", 1500.f, {2.6f, 2.2f, 9.f}, 1.1f, drivable);
        if (!drivable) {
            // With gravity off, none of the push in BareLift is spent on carrying the weight.
            o.GetComponent<engine::Body>()->SetUseGravity(false);
            o.AddComponent<BareLift>()->body = o.GetComponent<engine::Body>();
            o.SetActive(true);
            return o;
        }
        engine::SceneObject& controller = Template("Helicopter Controller");
        controller.AddComponent<game::HelicopterController>()->GroundLayerMask = 1u << 8;
        auto* heli = o.AddComponent<game::DrivableHelicopter>();
        heli->VehicleControllerPrefab.Reset(&controller);
        o.SetActive(true);
        heli->Init();
        heli->Drive(nullptr);
        // Set after Init and Drive, so that neither can overwrite it and the flight begins with
        // the rotor already turning.
        heli->bladesRotateSpeed = 20.f;
        return o;
    }

    engine::SceneObject& Mech(bool drivable) {
        engine::SceneObject& o = Root("Mech", 5000.f, {2.6f, 4.4f, 2.6f}, 2.2f, drivable);
        engine::PhysicsMaterial feet;
        feet.DynamicFriction = feet.StaticFriction = 0.f;
        // Taking the minimum makes the contact friction 0 whatever the ground has: min(0, x) is 0
        // for any x not below 0. The hull then slides over the ground without dragging.
        feet.FrictionCombine = engine::MaterialCombine::Minimum;
        for (engine::BoxCollider* box : o.GetComponentsInChildren<engine::BoxCollider>(true))
            if (!box->IsTrigger()) box->SetMaterial(feet);
        auto* animator = o.AddComponent<engine::Animator>();
        animator->SetController(std::string("Mech"));
        if (!drivable) {
            o.SetActive(true);
            // Told once and never again, so the animator keeps playing by itself while no
            // controller runs.
            animator->SetTrigger("Up");
            animator->SetFloat("Forward", 1.f);
            return o;
        }
        o.AddComponent<game::MechAnimationController>();
        auto* mech = o.AddComponent<game::DrivableMech>();
        engine::SceneObject& controller = Template("Mech Controller");
        controller.AddComponent<game::MechController>();
        mech->VehicleControllerPrefab.Reset(&controller);
        o.SetActive(true);
        mech->Init();
        mech->Drive(nullptr);
        return o;
    }
};

// The Move slot as the pilot's stick fully forward, written each step.
struct StickForward : engine::Component {
    void OnPhysicsStep() override {
        game::Input* slot = game::InputManager::Instance().GetInput(game::InputType::Move);
        slot->Valid = true;
        slot->Value = engine::Vec2(0.f, 1.f);
    }
};

// Builds the world, the stick and the vehicle before the timing starts, so only stepping is
// measured. The stick is there for the bare vehicles as well, and its small cost falls out of the
// comparison.
template <class Make>
void Run(benchmark::State& state, Make make) {
    Ground ground;
    ground.world.CreateObject("Stick").AddComponent<StickForward>();
    engine::SceneObject& vehicle = make(ground);
    MeasureFrames(state, ground.world, 30, kStep);
    // The speed after the last step, in any direction, so a climb counts too. It lets a reader
    // check that a driven vehicle and its bare twin moved alike.
    state.counters["m/s"] = glm::length(vehicle.GetComponent<engine::Body>()->Velocity());
    // The step length is a static setting that outlives this world, so it is left at 0.02 for
    // whatever runs next.
    engine::Time::SetFixedDeltaTime(0.02f);
}

// The lambda has to spell out its reference return type; a deduced one would be a plain value and
// try to copy the scene object.
void TankDriven(benchmark::State& state) { Run(state, [](Ground& g) -> engine::SceneObject& { return g.Tank(true); }); }
BENCHMARK(TankDriven)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
void BareTankOnTrackWheels(benchmark::State& state) { Run(state, [](Ground& g) -> engine::SceneObject& { return g.Tank(false); }); }
BENCHMARK(BareTankOnTrackWheels)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void HelicopterFlown(benchmark::State& state) { Run(state, [](Ground& g) -> engine::SceneObject& { return g.Helicopter(true); }); }
BENCHMARK(HelicopterFlown)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
void BareHelicopterLifted(benchmark::State& state) { Run(state, [](Ground& g) -> engine::SceneObject& { return g.Helicopter(false); }); }
BENCHMARK(BareHelicopterLifted)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void MechWalked(benchmark::State& state) { Run(state, [](Ground& g) -> engine::SceneObject& { return g.Mech(true); }); }
BENCHMARK(MechWalked)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
// The animator runs here as well, so the gap to MechWalked is the cost of the mech's own
// components and not of the animation.
void BareMechAnimated(benchmark::State& state) { Run(state, [](Ground& g) -> engine::SceneObject& { return g.Mech(false); }); }
BENCHMARK(BareMechAnimated)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
