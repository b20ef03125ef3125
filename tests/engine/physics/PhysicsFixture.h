/*
 * Installs physics in the test world before each test and gives tests short calls that put boxes,
 * spheres and a ground slab into it. A shape begins as a collider without a body and so stays
 * static; handing the returned object to AddBody lets physics move it. Simulation advances only as
 * frames run, which Steps does at a fixed 0.02 s each.
 */
#pragma once
// A test world with physics and helpers that place simple shapes.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace physics_testing {

class PhysicsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        physics = &engine::PhysicsWorld::Install(*world);
    }
    // Runs n physics steps (one 0.02 s frame each).
    void Steps(int n) { Frames(n, 0.02f); }

    // Layer and position are set before the collider is added, so it starts out in its place.
    engine::SceneObject& Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                             int layer = 0) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }
    engine::SceneObject& Sphere(const std::string& name, const engine::Vec3& position, float radius, int layer = 0) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::SphereCollider>()->SetRadius(radius);
        return o;
    }
    // A 40 x 1 x 40 static slab whose top is at y = 0.
    engine::SceneObject& Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
    engine::Body& AddBody(engine::SceneObject& o, float mass = 1.f) {
        auto* b = o.AddComponent<engine::Body>();
        b->SetMass(mass);
        return *b;
    }

    // Points to what Install returned, so it is null until SetUp has run.
    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace physics_testing
