// Thirty gang members fighting a moving hero among a hundred walkers on the navigation mesh, a
// frame each: with their combat controllers (the decisions twice a second, the weapon holder's
// attack record, the move handed to the animation controller, the pooled pistol and bat on
// their hands) beside the same thirty bodies and combat animators whose agents plan the same
// chase twice a second with no game components on them: the agents' own cost. The walkers and
// the hero move the same on both sides. Run: ./build/bench_combat_npcs

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "FlatGround.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Random.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/player/body/HitEntity.h"
#include "game/player/factions/FactionsManager.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/HumanoidNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/combat/WeaponForSmartHumanoidNPC.h"
#include "game/runtime/PoolManager.h"

namespace {

// Times one 0.02 s world frame with thirty fighters in it, first with pooled combat controllers
// installed on them, then with nothing but navigation agents replanning. Each benchmark builds its
// own Field, which owns the world, the walking mesh, the hero and the walkers, adds its fighters,
// runs 50 frames untimed and then times Field::Frame. On the controller side the order matters:
// weapon set and controller are assembled, turned into templates and handed to the pool before any
// fighter asks for its controller.
constexpr int kFighters = 30;
constexpr int kWalkers = 100;
constexpr float kStep = 0.02f;
// Walkers draw their targets from -60 to 60 on both axes; the ground box is 2 * 60 + 10 = 130
// wide, so 5 units of ground remain beyond the outermost target.
constexpr float kHalfField = 60.f;

struct Field {
    engine::World world;
    game::HitEntity* hero = nullptr;
    std::vector<engine::NavMeshAgent*> walkers;
    float clock = 0.f;

    Field() {
        bench_support::SetUpFlatGround(world, kStep);
        // A fixed seed, set before the first RandomPoint call, gives the walkers the same starting
        // places in both benchmarks.
        engine::Random::SetSeed(7u);
        engine::NavMeshGeometry ground;
        // Centred at -0.5 and 1 high, the box has its top at height 0, the height at which the
        // hero, walkers and fighters are placed.
        ground.AddBox(glm::mat4(1.f), glm::vec3(0.f, -0.5f, 0.f), glm::vec3(2.f * kHalfField + 10.f, 1.f, 2.f * kHalfField + 10.f), 0);
        engine::NavMesh::Build(ground, {.cellSize = 0.3f, .tileSize = 64});
        engine::SceneObject& factions = world.CreateObject("Factions");
        factions.SetActive(false);
        factions.AddComponent<game::FactionsManager>();
        factions.SetActive(true);
        engine::SceneObject& h = world.CreateObject("Hero");
        hero = h.AddComponent<game::HitEntity>();
        hero->Faction = game::Faction::Civilian;
        // The hero has to remain a living target for the whole run, or the fighters would have
        // nobody left to chase.
        hero->Health.Setup(1e9f, 1e9f);
        hero->Immortal = true;
        for (int i = 0; i < kWalkers; ++i) {
            engine::SceneObject& o = world.CreateObject("Walker");
            o.GetTransform().SetPosition(RandomPoint());
            auto* agent = o.AddComponent<engine::NavMeshAgent>();
            agent->SetSpeed(1.4f);
            walkers.push_back(agent);
        }
    }
    static glm::vec3 RandomPoint() {
        return glm::vec3(engine::Random::Range(-kHalfField, kHalfField), 0.f, engine::Random::Range(-kHalfField, kHalfField));
    }
    // The same on both sides: the hero circles the middle, walkers head somewhere else once
    // they have arrived.
    void Frame() {
        clock += kStep;
        // A circle of radius 20 at 0.2 radians a second makes the hero move 4 units a second, 0.08
        // a frame. The 1550 frames of a run last 31 s, or 6.2 radians, which is just short of one
        // full circle.
        hero->GetTransform().SetPosition(glm::vec3(20.f * std::cos(clock * 0.2f), 0.f, 20.f * std::sin(clock * 0.2f)));
        // The path is asked about first, so the remaining distance is read only from a walker that
        // has one.
        for (engine::NavMeshAgent* walker : walkers)
            if (!walker->HasPath() || walker->RemainingDistance() < 0.5f) walker->SetDestination(RandomPoint());
        world.Frame(kStep);
    }
    // A grid of six columns, 8 units apart, filled row by row through integer division: fighter 0
    // stands at (-20, -20) and fighter 29, in column 5 of row 4, at (20, 12).
    glm::vec3 FighterSpot(int i) const { return glm::vec3(float(i % 6) * 8.f - 20.f, 0.f, float(i / 6) * 8.f - 20.f); }
};

// Used for objects that become templates: they are switched off before components are added, so
// that a half-assembled one does not take part in the world.
engine::SceneObject& Inactive(engine::World& world, const char* name) {
    engine::SceneObject& o = world.CreateObject(name);
    o.SetActive(false);
    return o;
}

engine::SceneObject& Child(engine::World& world, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    return o;
}

void BM_FightersByTheirControllers(benchmark::State& state) {
    Field field;
    engine::World& world = field.world;
    engine::SceneObject& set = Inactive(world, "GangWeapons");
    auto* weapons = set.AddComponent<game::WeaponForSmartHumanoidNPC>();
    // The hands and the weapons under them are descendants of the set, so the whole arrangement
    // belongs to the one object that is pooled below.
    weapons->RightHandWeaponPlaceholder.Reset(&Child(world, set, "Right"));
    weapons->LeftHandWeaponPlaceholder.Reset(&Child(world, set, "Left"));
    auto* gun = Child(world, *weapons->RightHandWeaponPlaceholder, "Pistol").AddComponent<game::RangedWeapon>();
    gun->AmmoCartridgeCapacity = 8;
    // With 0.6 s between attacks, the 31 simulated seconds leave room for about 50 shots a pistol,
    // far below this reserve, so the guns keep firing to the end.
    gun->AmmoOutOfCartridgeCount = 1000000;
    gun->AttackDelay = 0.6f;
    gun->Damage = 10.f;
    auto* bat = Child(world, *weapons->LeftHandWeaponPlaceholder, "Bat").AddComponent<game::MeleeWeapon>();
    bat->Archetype = game::WeaponArchetype::Melee;
    world.ConvertToTemplate(set);

    engine::SceneObject& controller = Inactive(world, "Fighter");
    auto* smart = controller.AddComponent<game::SmartHumanoidController>();
    smart->WeaponController.Reset(controller.AddComponent<game::SmartHumanoidWeaponController>());
    smart->AnimationController.Reset(controller.AddComponent<game::SmartHumanoidAnimationController>());
    // Only bit 8 is set, so the mask selects layer 8 alone.
    smart->AnimationController->GroundLayerMask = 1u << 8;
    auto* agent = controller.AddComponent<engine::NavMeshAgent>();
    // With no speed and no turning of its own the agent plans paths but does not carry the body
    // along. The bare side uses the same two settings, which keeps the planning comparable.
    agent->SetSpeed(0.f);
    agent->SetUpdateRotation(false);
    smart->NavMeshAgent.Reset(agent);
    world.ConvertToTemplate(controller);
    // One controller and one weapon set for each fighter are prepared here, ahead of the timed
    // frames.
    game::PoolManager::Instance().InitPoolingPrefab(&controller, kFighters);
    game::PoolManager::Instance().InitPoolingPrefab(&set, kFighters);

    for (int i = 0; i < kFighters; ++i) {
        engine::SceneObject& o = world.CreateObject("GangMember");
        o.GetTransform().SetPosition(field.FighterSpot(i));
        auto* body = o.AddComponent<engine::Body>();
        // Without this the physics could tip the upright capsule over.
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
        o.AddComponent<engine::CapsuleCollider>();
        auto* animator = o.AddComponent<engine::Animator>();
        animator->SetController(std::string("NpcCombat"));
        auto* links = o.AddComponent<game::SpecificNPCLinks>();
        links->SmartActionType = game::ActionType::Agressive;
        links->RightHand.Reset(&Child(world, o, "RightHand"));
        links->LeftHand.Reset(&Child(world, o, "LeftHand"));
        // Every fighter refers to the same weapon template, not to a set of its own.
        links->UsingWeapons.object.Reset(&set);
        auto* npc = o.AddComponent<game::HumanoidNPC>();
        npc->SpecificNpcLinks.Reset(links);
        npc->NPCRigidbody.Reset(body);
        npc->NPCAnimator.Reset(animator);
        auto* status = o.AddComponent<game::BaseStatusNPC>();
        status->Faction = game::Faction::Gang;
        // Fighters that could die in the crossfire would shrink the crowd, and later frames would
        // measure less work.
        status->Immortal = true;
        status->Init();
        npc->StatusNpc.Reset(status);
        // The list has to hold the Smart entry, and that entry its controller template, before
        // ChangeController is asked for this type.
        npc->Controllers = {{game::BaseNPC::NPCControllerType::Smart, {}}};
        npc->Controllers[0].Controller.object.Reset(&controller);
        game::BaseControllerNPC* installed = nullptr;
        npc->ChangeController(game::BaseNPC::NPCControllerType::Smart, installed);
        // The installed controller comes back through the reference argument. A null pointer or
        // another type makes the cast give null, and the fighter then gets no target.
        if (auto* fighter = dynamic_cast<game::SmartHumanoidController*>(installed)) fighter->AddPersonalTarget(field.hero);
    }
    // One simulated second passes untimed, enough for about two rounds of the twice-a-second
    // decisions, so start-up work stays out of the result.
    for (int i = 0; i < 50; ++i) field.Frame();
    for (auto _ : state) field.Frame();
    state.counters["fighters"] = kFighters;
    state.counters["walkers"] = kWalkers;
}

// The bare side: the same bodies with their animators, and agents alone planning the chase of
// the hero twice a second.
void BM_FightersByTheirAgentsAlone(benchmark::State& state) {
    Field field;
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < kFighters; ++i) {
        engine::SceneObject& o = field.world.CreateObject("GangMember");
        o.GetTransform().SetPosition(field.FighterSpot(i));
        o.AddComponent<engine::Body>()->SetConstraints(engine::BodyConstraints::FreezeRotation);
        o.AddComponent<engine::CapsuleCollider>();
        o.AddComponent<engine::Animator>()->SetController(std::string("NpcCombat"));
        auto* agent = Child(field.world, o, "Agent").AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(0.f);
        agent->SetUpdateRotation(false);
        agents.push_back(agent);
    }
    // Starting above the 0.5 s limit makes the very first frame plan. After that the counter needs
    // about 25 steps of 0.02 to reach the limit again.
    float sincePlan = 1.f;
    auto frame = [&] {
        sincePlan += kStep;
        if (sincePlan >= 0.5f) {
            sincePlan = 0.f;
            // All thirty plans fall into the same frame. They run before Field::Frame moves the
            // hero, so they aim at where it stood after the previous frame.
            for (engine::NavMeshAgent* agent : agents) agent->SetDestination(field.hero->GetTransform().Position());
        }
        field.Frame();
    };
    for (int i = 0; i < 50; ++i) frame();
    for (auto _ : state) frame();
    state.counters["fighters"] = kFighters;
    state.counters["walkers"] = kWalkers;
}

// The iteration count is fixed because the scene changes as it runs: both sides then cover the
// same 30 s of the hero's circle, which counts chosen by the library would not ensure.
BENCHMARK(BM_FightersByTheirControllers)->Unit(benchmark::kMicrosecond)->Iterations(1500);
BENCHMARK(BM_FightersByTheirAgentsAlone)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace
