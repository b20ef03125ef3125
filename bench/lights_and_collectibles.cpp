// Fifty traffic lights (each with its lamps and stop boxes for three colours) and a hundred
// collectibles (spinning, each checking its sector every 2 s) in a world of their own, one
// 20 ms frame with its physics step at a time, beside the same 150 objects carrying the same
// colliders and a component of empty frame and step hooks. The difference is what the lights
// and the collectibles cost a frame. Run: ./build/bench_lights_and_collectibles

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/population/TrafficLight.h"
#include "game/population/pickups/CollectionPickup.h"
#include "game/runtime/sectors/SectorManager.h"

namespace {

constexpr int kLights = 50, kCollectibles = 100;

// Hooks that do nothing: what a frame costs for a component that is there.
struct EmptyHooks : engine::Component {
    void OnFrame() override {}
    void OnPhysicsStep() override {}
};

std::unique_ptr<engine::World> MakeWorld() {
    engine::Log::SetQuiet(true);
    auto world = std::make_unique<engine::World>();
    engine::PhysicsWorld::Install(*world);
    engine::SceneObject& camera = world->CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    world->CreateObject("Sectors").AddComponent<game::SectorManager>();
    return world;
}

glm::vec3 LightPlace(int i) { return {float(i % 10) * 9.f - 45.f, 0.f, float(i / 10) * 9.f - 20.f}; }
glm::vec3 CollectiblePlace(int i) { return {float(i % 10) * 8.f - 40.f, 0.5f, float(i / 10) * 4.f + 25.f}; }

// A crossing's light: per colour a lamp and a stop box on the traffic's obstacle layer.
engine::SceneObject& LightObject(engine::World& world, int i, std::vector<engine::SceneObject*>& parts) {
    engine::SceneObject& o = world.CreateObject("Light " + std::to_string(i));
    o.GetTransform().SetPosition(LightPlace(i));
    for (int c = 0; c < 3; ++c) {
        engine::SceneObject& lamp = world.CreateObject("Lamp");
        lamp.GetTransform().SetParent(&o.GetTransform(), false);
        engine::SceneObject& stop = world.CreateObject("Stop");
        stop.GetTransform().SetParent(&o.GetTransform(), false);
        stop.GetTransform().SetLocalPosition({float(c) * 2.f, 0.5f, 3.f});
        stop.AddComponent<engine::BoxCollider>()->SetSize({3.f, 1.f, 1.f});
        parts.push_back(&lamp);
        parts.push_back(&stop);
    }
    return o;
}

engine::SceneObject& CollectibleObject(engine::World& world, int i) {
    engine::SceneObject& o = world.CreateObject("Collectible " + std::to_string(i));
    o.GetTransform().SetPosition(CollectiblePlace(i));
    auto* trigger = o.AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.5f);
    engine::SceneObject& spin = world.CreateObject("Spin");
    spin.GetTransform().SetParent(&o.GetTransform(), false);
    return o;
}

void BM_FiftyLightsAndAHundredCollectibles(benchmark::State& state) {
    auto world = MakeWorld();
    for (int i = 0; i < kLights; ++i) {
        std::vector<engine::SceneObject*> parts;
        engine::SceneObject& o = LightObject(*world, i, parts);
        o.SetActive(false);
        auto* light = o.AddComponent<game::TrafficLight>();
        light->RedFirst = i % 2 == 0;
        const float times[] = {8.f, 2.f, 8.f};
        for (int c = 0; c < 3; ++c) {
            game::TrafficLight::LightObjects entry;
            entry.TrafficLight = game::TrafficLight::TrafficLightColor(c);
            entry.ActiveTime = times[c];
            entry.Objects = {engine::Ref<engine::SceneObject>(parts[size_t(2 * c)]), engine::Ref<engine::SceneObject>(parts[size_t(2 * c + 1)])};
            light->LightAndObjects.push_back(std::move(entry));
        }
        o.SetActive(true);
    }
    for (int i = 0; i < kCollectibles; ++i) {
        engine::SceneObject& o = CollectibleObject(*world, i);
        auto* item = o.AddComponent<game::CollectionPickup>();
        item->RotateCenter.Reset(o.GetTransform().Child(0));
    }
    for (int i = 0; i < 100; ++i) world->Frame(0.02f);
    for (auto _ : state) world->Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * (kLights + kCollectibles));
}
BENCHMARK(BM_FiftyLightsAndAHundredCollectibles)->Unit(benchmark::kMicrosecond);

// The same objects and colliders, each with empty hooks in place of the light or collectible.
void BM_SameObjectsWithEmptyHooks(benchmark::State& state) {
    auto world = MakeWorld();
    for (int i = 0; i < kLights; ++i) {
        std::vector<engine::SceneObject*> parts;
        engine::SceneObject& o = LightObject(*world, i, parts);
        o.AddComponent<EmptyHooks>();
        // The lamps and stop boxes of the colours not showing are off in the lights' world.
        for (size_t p = 2; p < parts.size(); ++p) parts[p]->SetActive(false);
    }
    for (int i = 0; i < kCollectibles; ++i) CollectibleObject(*world, i).AddComponent<EmptyHooks>();
    for (int i = 0; i < 100; ++i) world->Frame(0.02f);
    for (auto _ : state) world->Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * (kLights + kCollectibles));
}
BENCHMARK(BM_SameObjectsWithEmptyHooks)->Unit(benchmark::kMicrosecond);

}  // namespace
