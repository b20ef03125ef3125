#pragma once
// A test car: a 1,200 kg box body on four wheel colliders, wheelbase 2.6 m, track 1.6 m, on a
// physics test world's ground.

#include <array>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"

namespace physics_testing {

class WheelTest : public PhysicsTest {
protected:
    static constexpr float kMass = 1200.f;
    static constexpr float kWheelbase = 2.6f;
    static constexpr float kTrack = 1.6f;
    static constexpr float kRadius = 0.35f;
    static constexpr float kTravel = 0.3f;
    static constexpr float kWheelTop = -0.2f;  // the wheels' tops below the body's origin
    static constexpr float kGravity = 9.81f;

    struct Car {
        engine::SceneObject* object = nullptr;
        engine::Body* body = nullptr;
        std::array<engine::WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

        void Motor(float torque) const {
            for (auto* w : wheels) w->SetMotorTorque(torque);
        }
        void Brake(float torque) const {
            for (auto* w : wheels) w->SetBrakeTorque(torque);
        }
        void Steer(float degrees) const {
            wheels[0]->SetSteerAngle(degrees);
            wheels[1]->SetSteerAngle(degrees);
        }
        float Speed() const { return glm::length(body->Velocity()); }
        float ForwardSpeed() const { return glm::dot(body->Velocity(), object->GetTransform().Forward()); }
    };

    // The car at `position` facing `rotation`, its body `Chassis` box 1.8 x 0.6 x 4 around its origin.
    Car MakeCar(const engine::Vec3& position, const engine::Quat& rotation = engine::Quaternion::Identity) {
        Car car;
        engine::SceneObject& o = Box("Car", position, {1.8f, 0.6f, 4.f});
        o.GetTransform().SetRotation(rotation);
        car.object = &o;
        car.body = &AddBody(o, kMass);
        const engine::Vec3 places[4] = {{-kTrack / 2, kWheelTop, kWheelbase / 2},
                                        {kTrack / 2, kWheelTop, kWheelbase / 2},
                                        {-kTrack / 2, kWheelTop, -kWheelbase / 2},
                                        {kTrack / 2, kWheelTop, -kWheelbase / 2}};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& w = world->CreateObject("Wheel" + std::to_string(i));
            w.GetTransform().SetParent(&o.GetTransform());
            w.GetTransform().SetLocalPosition(places[i]);
            w.GetTransform().SetLocalRotation(engine::Quaternion::Identity);
            car.wheels[size_t(i)] = w.AddComponent<engine::WheelCollider>();
            car.wheels[size_t(i)]->SetRadius(kRadius);
            car.wheels[size_t(i)]->SetSuspensionDistance(kTravel);
        }
        return car;
    }

    // Where the body's origin rests above flat ground: each spring carries a quarter of the
    // weight beyond its relaxed position.
    static float RestHeight(const engine::JointSpring& spring = {}) {
        float compression = (1.f - spring.TargetPosition) * kTravel + kMass * kGravity / 4.f / spring.Spring;
        return -kWheelTop + (kTravel - compression) + kRadius;
    }

    // A wide slab whose top is at y = 0.
    engine::SceneObject& WideGround() { return Box("Ground", {0, -0.5f, 0}, {2000, 1, 2000}); }
};

}  // namespace physics_testing
