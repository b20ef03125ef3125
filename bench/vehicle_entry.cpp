// Cost of the vehicle entry's steady work: the candidate tick that picks the vehicle the
// get-in button acts on (every 0.1 s, here over 20 candidates), and the bone alignment that
// bends the hero's 60-bone rig into the driver pose after every frame of the get-in. Beside
// each, the same work on plain arrays: the same distances and choice, and the same rotation
// blends walking two rigs paired bone by bone by name.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/vehicles/car/DrivableCar.h"

namespace {

constexpr int kCandidates = 20;
// Must stay a multiple of three, since both rig builders lay kBones / 3 bones per limb: 61 would
// build 60 bones yet report 61 items a run.
constexpr int kBones = 60;

// The scene both engine benchmarks run in. The pointers are borrowed from components created in
// `world`, so they hold only while this struct lives. No benchmark here steps the world; the
// constructor itself calls Init and registers the hero.
struct EntryBench {
    EntryBench() {
        engine::Log::SetQuiet(true);
        world.CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
        engine::SceneObject& heroObject = world.CreateObject("Hero");
        heroObject.SetTag("Player");
        hero = heroObject.AddComponent<game::Player>();
        hero->Faction = game::Faction::Player;
        hero->Init();
        game::EntityManager::Instance().RegisterPlayer(*hero);
        entry = world.CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>();
        for (int i = 0; i < kCandidates; ++i) {
            engine::SceneObject& o = world.CreateObject("Car" + std::to_string(i));
            // The bare list further down repeats this formula, so a change must be made in both or
            // the two benchmarks no longer choose over the same layout.
            o.GetTransform().SetPosition(glm::vec3(float(i % 5), 0.f, 1.f + 0.2f * float(i)));
            o.AddComponent<engine::Body>()->SetUseGravity(false);
            cars.push_back(o.AddComponent<game::DrivableCar>());
        }
    }

    engine::World world;
    game::Player* hero = nullptr;
    game::PlayerInteractionsManager* entry = nullptr;
    std::vector<game::DrivableCar*> cars;
};

void CandidateTickOfTwenty(benchmark::State& state) {
    EntryBench bench;
    for (auto _ : state) {
        for (game::DrivableCar* car : bench.cars) bench.entry->NewNearestVehicle(car);
        bench.entry->ChooseVehicle();
        benchmark::DoNotOptimize(bench.entry->LastDrivableVehicle.Get());
    }
    state.SetItemsProcessed(state.iterations() * kCandidates);
}
BENCHMARK(CandidateTickOfTwenty);

// The same offers and choice on a plain list of positions and speeds.
void CandidateTickOfTwentyBare(benchmark::State& state) {
    struct Candidate {
        glm::vec3 position;
        glm::vec3 velocity;
    };
    std::vector<Candidate> all;
    for (int i = 0; i < kCandidates; ++i)
        all.push_back({glm::vec3(float(i % 5), 0.f, 1.f + 0.2f * float(i)), glm::vec3(0.f)});
    // Carried from one iteration to the next, so the duplicate scan works on a filled list. The
    // last candidate sits at (4, 0, 4.8), about 6.25 from the hero, so it is dropped on each run
    // and offered anew on the next, while the other 19 stay.
    std::vector<const Candidate*> nearest;
    const glm::vec3 hero(0.f);
    const Candidate* chosen = nullptr;
    for (auto _ : state) {
        for (const Candidate& c : all) {
            bool known = false;
            for (const Candidate* n : nearest) known = known || n == &c;
            if (!known) nearest.push_back(&c);
        }
        // Read before the loop and not updated in it, so the choice is measured against the first
        // entry, not a running minimum. Here that is candidate 0 at distance 1, and no other is as
        // near, so it is the one chosen. front() is valid because the offers above have just
        // filled the list.
        const float first = glm::distance(hero, nearest.front()->position);
        std::vector<const Candidate*> kept;
        for (const Candidate* c : nearest) {
            const float d = glm::distance(hero, c->position);
            if (d >= 6.f) continue;
            kept.push_back(c);
            if (d <= first && glm::length(c->velocity) < 20.f) chosen = c;
        }
        nearest.swap(kept);
        benchmark::DoNotOptimize(chosen);
    }
    state.SetItemsProcessed(state.iterations() * kCandidates);
}
BENCHMARK(CandidateTickOfTwentyBare);

// Two rigs of 60 bones: a spine of 20 with two limbs of 20, the same names in both.
engine::Transform* Rig(engine::World& world, const char* root, float turn) {
    engine::SceneObject& top = world.CreateObject(root);
    engine::Transform* hips = nullptr;
    for (int limb = 0; limb < 3; ++limb) {
        // The first limb hangs from the root object and sets `hips` on its first bone; the other
        // two start from that bone, which ends up with three children. The spine must therefore be
        // built first.
        engine::Transform* parent = limb == 0 ? &top.GetTransform() : hips;
        for (int i = 0; i < kBones / 3; ++i) {
            engine::SceneObject& bone = world.CreateObject("bone" + std::to_string(limb) + "_" + std::to_string(i));
            bone.GetTransform().SetParent(parent, false);
            bone.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.1f, 0.f));
            bone.GetTransform().SetLocalRotation(glm::angleAxis(turn, glm::vec3(0.f, 0.f, 1.f)));
            if (limb == 0 && i == 0) hips = &bone.GetTransform();
            parent = &bone.GetTransform();
        }
    }
    return hips;
}

void BoneAlignmentOfSixtyBones(benchmark::State& state) {
    EntryBench bench;
    engine::Transform* body = Rig(bench.world, "Hero rig", 0.f);
    engine::Transform* sample = Rig(bench.world, "Driver rig", 0.1f);
    for (auto _ : state) {
        bench.entry->MoveCharacterToSitPosition(body, sample, 0.2f);
        bench.entry->TweakingSkeleton(body, sample, 0.2f);
        benchmark::DoNotOptimize(body->Rotation());
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BoneAlignmentOfSixtyBones);

// The same blends on two plain trees of bones paired by name.
void BoneAlignmentOfSixtyBonesBare(benchmark::State& state) {
    struct Bone {
        std::string name;
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 position{0.f};
        std::vector<Bone*> children;
    };
    // Bones are held by pointer so that the raw parent and child links stay valid while the vector
    // grows and moves its elements.
    std::vector<std::unique_ptr<Bone>> storage;
    const auto rig = [&](float turn) {
        Bone* hips = nullptr;
        for (int limb = 0; limb < 3; ++limb) {
            Bone* parent = hips;
            for (int i = 0; i < kBones / 3; ++i) {
                storage.push_back(std::make_unique<Bone>());
                Bone* bone = storage.back().get();
                bone->name = "bone" + std::to_string(limb) + "_" + std::to_string(i);
                // The turn is the running total down the limb, not the step from the parent: with
                // turn 0.1, the fifth bone gets 0.5 radians.
                bone->rotation = glm::angleAxis(turn * float(i + 1), glm::vec3(0.f, 0.f, 1.f));
                if (parent) parent->children.push_back(bone);
                if (limb == 0 && i == 0) hips = bone;
                parent = bone;
            }
        }
        return hips;
    };
    Bone* body = rig(0.f);
    Bone* sample = rig(0.1f);
    // The lambda takes itself as `self` to recurse, and the explicit void return type lets that
    // inner call compile. A child with no namesake keeps its rotation, as does everything below
    // it.
    const auto blend = [](auto& self, Bone* b, const Bone* s) -> void {
        b->rotation = glm::slerp(b->rotation, s->rotation, 0.2f);
        for (Bone* child : b->children)
            for (const Bone* candidate : s->children)
                if (candidate->name == child->name) {
                    self(self, child, candidate);
                    break;
                }
    };
    for (auto _ : state) {
        body->position += (sample->position - body->position) * 0.2f;
        // The body is not reset between runs. Each run closes a fifth of the remaining gap, so
        // after 20 runs about 1% is left and later ones blend nearly equal rotations.
        blend(blend, body, sample);
        benchmark::DoNotOptimize(body->rotation);
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BoneAlignmentOfSixtyBonesBare);

}  // namespace
