// 50 ragdolls lying on the ground and 50 pedestrians walking, one physics step each: with the
// NPCs' statuses, the ragdolls' statuses and their bone receivers, beside the very same bodies
// and colliders with no game components on them (the bodies' physics alone). The walkers move
// by the same loop on both sides.

#include <benchmark/benchmark.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollStatus.h"
#include "game/runtime/PoolManager.h"

namespace {

constexpr int kRagdolls = 50;
constexpr int kWalkers = 50;
constexpr float kStep = 0.02f;
constexpr const char* kBones[] = {"chest", "head", "upper_arm.L", "upper_arm.R", "thigh.L", "shin.L", "thigh.R", "shin.R"};

struct Street {
    engine::World world;
    std::vector<engine::SceneObject*> walkers;

    explicit Street(bool statuses) {
        engine::Log::SetQuiet(true);
        world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        engine::SceneObject& ground = world.CreateObject("Ground");
        ground.GetTransform().SetPosition(glm::vec3(0.f, -0.5f, 0.f));
        ground.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(400.f, 1.f, 400.f));
        for (int i = 0; i < kRagdolls; ++i) Ragdoll(glm::vec3(float(i % 10) * 4.f, 0.3f, float(i / 10) * 4.f), statuses);
        for (int i = 0; i < kWalkers; ++i) {
            engine::SceneObject& o = world.CreateObject("Walker");
            o.GetTransform().SetPosition(glm::vec3(float(i) * 2.f, 0.f, 60.f));
            o.AddComponent<engine::CapsuleCollider>();
            o.AddComponent<engine::Body>()->SetIsKinematic(true);
            if (statuses) {
                o.AddComponent<game::BaseNPC>()->QuietControllerType = game::BaseNPC::NPCControllerType::None;
                o.AddComponent<game::HumanoidStatusNPC>()->Init();
            }
            walkers.push_back(&o);
        }
        for (int i = 0; i < 10; ++i) Step(i);
    }

    // A ragdoll of nine bones lying flat; with statuses its bridge takes it over, fitting the
    // receivers on the seven named bones.
    void Ragdoll(glm::vec3 at, bool statuses) {
        engine::SceneObject& root = world.CreateObject("Ragdoll");
        root.GetTransform().SetPosition(at);
        engine::SceneObject& hips = Bone("hips", root.GetTransform(), glm::vec3(0.f));
        float z = 0.f;
        for (const char* name : kBones) Bone(name, hips.GetTransform(), glm::vec3(0.f, 0.f, z += 0.3f));
        if (!statuses) return;
        engine::SceneObject& owner = world.CreateObject("Fallen");
        owner.AddComponent<game::HumanoidStatusNPC>()->Init();
        owner.SetActive(false);
        engine::SceneObject& bridge = world.CreateObject("WakeUp");
        bridge.GetTransform().SetParent(&hips.GetTransform(), false);
        auto* up = bridge.AddComponent<game::RagdollWakeUper>();
        auto* status = bridge.AddComponent<game::RagdollStatus>();
        up->Init(&owner, 100.f, 100.f, game::Defence{}, game::Faction::Civilian);
        // They lie for the whole run: the check that would stand them up once at rest is off.
        status->StopAllRoutines();
    }
    engine::SceneObject& Bone(const char* name, engine::Transform& parent, glm::vec3 local) {
        engine::SceneObject& bone = world.CreateObject(name);
        bone.GetTransform().SetParent(&parent, false);
        bone.GetTransform().SetLocalPosition(local);
        bone.AddComponent<engine::SphereCollider>()->SetRadius(0.12f);
        bone.AddComponent<engine::Body>()->SetMass(5.f);
        return bone;
    }

    // The walkers take a step along the street (1.5 m/s), then one physics step.
    void Step(int n) {
        const float x = float(n % 200) * 1.5f * kStep;
        for (size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->GetTransform().SetPosition(glm::vec3(float(i) * 2.f + x, 0.f, 60.f));
        world.Frame(kStep);
    }
};

void Run(benchmark::State& state, bool statuses) {
    Street street(statuses);
    int n = 0;
    for (auto _ : state) street.Step(n++);
    state.SetItemsProcessed(state.iterations() * (kRagdolls + kWalkers));
}

void BM_LyingRagdollsAndWalkersWithTheirStatuses(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_LyingRagdollsAndWalkersWithTheirStatuses);

void BM_TheSameBodiesAlone(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_TheSameBodiesAlone);

}  // namespace
