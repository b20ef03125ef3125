// An explosion among 200 bodies (100 damageable things, 100 ragdoll parts to push) beside the
// bare work it is made of: the overlap, a line cast per collider and the pushes. And one
// physics step of 100 homing missiles and a damage area over 100 entities beside the same
// objects whose step hooks do nothing.

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "game/combat/areas/DamageOverTimeArea.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/explosions/ExplosionSFX.h"
#include "game/combat/projectiles/HomingProjectile.h"
#include "game/player/body/HitEntity.h"
#include "game/population/RagdollMark.h"
#include "game/runtime/PoolManager.h"

namespace {

constexpr int kBodies = 200;
constexpr float kRange = 10.f;

uint32_t seed = 7;
float Next() {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
}
glm::vec3 InRange() { return {Next() * 12.f - 6.f, Next() * 4.f - 2.f, Next() * 12.f - 6.f}; }

// Bodies inside the range of an explosion at the origin: even ones damageable (never dying),
// odd ones ragdoll parts heavy enough to be pushed.
struct Blast {
    engine::World world;
    game::Explosion* explosion = nullptr;

    Blast() {
        engine::Log::SetQuiet(true);
        world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        world.CreateObject("ExplosionSFX").AddComponent<game::ExplosionSFX>();
        seed = 7;
        for (int i = 0; i < kBodies; ++i) {
            engine::SceneObject& o = world.CreateObject("Thing");
            o.GetTransform().SetPosition(InRange());
            o.AddComponent<engine::BoxCollider>();
            auto* body = o.AddComponent<engine::Body>();
            body->SetUseGravity(false);
            body->SetMass(10.f);
            if (i % 2 == 0) {
                o.AddComponent<game::HitEntity>()->Immortal = true;
            } else {
                o.AddComponent<game::RagdollMark>();
            }
        }
        explosion = world.CreateObject("Explosion").AddComponent<game::Explosion>();
        explosion->AffectedLayerMask = ~0u;
        explosion->ExplosionBlockerLayerMask = 1u << 8;
        explosion->ExplosionRange = kRange;
        world.Frame(0.02f);
    }
};

void BM_Explosion(benchmark::State& state) {
    Blast blast;
    for (auto _ : state) blast.explosion->Init(nullptr);  // not pooled: it stays where it is
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_Explosion);

void BM_BareOverlapLinecastsAndPushes(benchmark::State& state) {
    Blast blast;
    std::vector<engine::Collider*> found(256);
    for (auto _ : state) {
        const int n = engine::Physics::OverlapSphereNonAlloc(glm::vec3(0.f), kRange, found, ~0u);
        for (int i = 0; i < n; ++i) {
            engine::Collider* c = found[size_t(i)];
            const glm::vec3 point = c->ClosestPointOnBounds(glm::vec3(0.f));
            if (engine::Physics::Linecast(glm::vec3(0.f), point, nullptr, 1u << 8)) continue;
            if (engine::Body* body = c->AttachedBody(); body && i % 2 == 1)
                body->AddForce(point * 10.f, engine::ForceMode::Impulse);
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_BareOverlapLinecastsAndPushes);

// Does nothing in its step: the baseline of a step hook.
class EmptyStep : public engine::Component {
public:
    void OnPhysicsStep() override {}
};

// 100 missile bodies and 100 entities under a damage area; with `live` the missiles home and
// the area hurts, otherwise every one of them carries an empty step hook instead.
struct Barrage {
    engine::World world;

    explicit Barrage(bool live) {
        engine::Log::SetQuiet(true);
        world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        seed = 11;
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& o = world.CreateObject("Entity");
            o.GetTransform().SetPosition(InRange());
            o.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
            o.AddComponent<engine::Body>()->SetIsKinematic(true);
            if (live)
                o.AddComponent<game::HitEntity>()->Immortal = true;
            else
                o.AddComponent<EmptyStep>();
        }
        engine::SceneObject& area = world.CreateObject("Area");
        area.SetActive(false);
        area.AddComponent<engine::SphereCollider>()->SetRadius(20.f);
        if (live) {
            auto* dot = area.AddComponent<game::DamageOverTimeArea>();
            dot->AffectedLayers = ~0u;
            dot->TicPeriod = 0.f;  // a tick every step
        } else {
            area.AddComponent<EmptyStep>();
        }
        area.SetActive(true);
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& o = world.CreateObject("Missile");
            o.GetTransform().SetPosition(glm::vec3(float(i), 50.f, 0.f));
            auto* sphere = o.AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.2f);
            sphere->SetEnabled(false);
            o.AddComponent<engine::Body>()->SetUseGravity(false);
            if (live) {
                auto* missile = o.AddComponent<game::HomingProjectile>();
                missile->Speed = 0.001f;  // never arrives
                missile->Init(glm::vec3(float(i), 50.f, 1000.f), nullptr, -1.f, -1.f, game::DamageType::Explosion, 0.f);
            } else {
                o.AddComponent<EmptyStep>();
            }
        }
        world.Frame(0.02f);
    }
};

void BM_HomingMissilesAndDamageAreaStep(benchmark::State& state) {
    Barrage barrage(true);
    for (auto _ : state) barrage.world.Frame(0.02f);
}
BENCHMARK(BM_HomingMissilesAndDamageAreaStep);

void BM_SameObjectsEmptyStepHooks(benchmark::State& state) {
    Barrage barrage(false);
    for (auto _ : state) barrage.world.Frame(0.02f);
}
BENCHMARK(BM_SameObjectsEmptyStepHooks);

}  // namespace
