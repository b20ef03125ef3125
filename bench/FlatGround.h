#pragma once
// The benchmarks' driving world: quiet logs, the shipped content, physics at `step`, a pool
// and an 8 km square of flat ground on the terrain layer.

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/runtime/PoolManager.h"

namespace bench_support {

inline void SetUpFlatGround(engine::World& world, float step) {
    engine::Log::SetQuiet(true);
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
    engine::PhysicsWorld::Install(world);
    engine::Time::SetFixedDeltaTime(step);
    world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
    engine::SceneObject& ground = world.CreateObject("Ground");
    ground.SetLayer(8);
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<engine::BoxCollider>()->SetSize({8000.f, 1.f, 8000.f});
}

}  // namespace bench_support
