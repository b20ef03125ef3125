// Cost of the rider's limb solver and of the hero's anti-tunnelling check. The solver runs on
// 50 rigs of two limbs per frame, each limb's target moved so that every limb is solved; beside
// it the same transform operations (placing, facing, reparenting and turning the same bones and
// frames) done directly, without the solver's bookkeeping. The anti-tunnelling step, for a body
// falling past a roof, beside one bare ray cast over the same way.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "game/player/animation/MyCustomIK.h"
#include "game/player/guards/DontGoThroughThings.h"

namespace {

// Pairs each piece of game code with a hand-written counterpart on the same fixture, so both sides
// start from a world built alike. RiderRigs serves the two limb benchmarks and FallingBody the two
// falling ones, and both are built before the timed loop. No world frame is run: the solvers get
// OnStart once and then AfterFrame directly, and the guard gets OnPhysicsStep directly. Each pass
// first nudges or resets its input, then does the work, then hands a result to DoNotOptimize so
// that the work is kept.
constexpr int kRigs = 50;

// The parent is set before the position, so local is read in the parent's space. A null parent
// leaves the object at the top level, where local is its world position.
engine::Transform& Node(engine::World& world, const char* name, engine::Transform* parent, glm::vec3 local) {
    engine::SceneObject& o = world.CreateObject(name);
    if (parent) o.GetTransform().SetParent(parent, false);
    o.GetTransform().SetLocalPosition(local);
    return o.GetTransform();
}

// Raw pointers to transforms that the rig's world owns. They start out unset, so all five must be
// filled before an arm is used.
struct Arm {
    engine::Transform *upper, *fore, *hand, *target, *elbow;
};

// arms and frames share one index: rig r has its right arm at 2r and its left at 2r + 1. The world
// is declared first, so it is destroyed after the vectors that point into it.
struct RiderRigs {
    RiderRigs() {
        engine::Log::SetQuiet(true);
        for (int r = 0; r < kRigs; ++r) {
            engine::Transform& root = Node(world, "Rider", nullptr, glm::vec3(float(r) * 2.f, 0.f, 0.f));
            auto* ik = root.Owner().AddComponent<game::MyCustomIK>();
            for (const float side : {1.f, -1.f}) {
                Arm arm;
                arm.upper = &Node(world, "UpperArm", &root, {0.2f * side, 1.5f, 0.f});
                arm.fore = &Node(world, "Forearm", arm.upper, {0.3f * side, 0.f, 0.f});
                arm.hand = &Node(world, "Hand", arm.fore, {0.25f * side, 0.f, 0.f});
                arm.target = &Node(world, "Grip", &root, {0.4f * side, 1.2f, 0.4f});
                arm.elbow = &Node(world, "ElbowHint", &root, {0.4f * side, 0.8f, -0.2f});
                game::MyCustomIK::Limb limb;
                limb.LimbName = side > 0.f ? "Right" : "Left";
                limb.upperArm.Reset(arm.upper);
                limb.forearm.Reset(arm.fore);
                limb.hand.Reset(arm.hand);
                limb.target.Reset(arm.target);
                limb.elbowTarget.Reset(arm.elbow);
                ik->Limbs.push_back(limb);
                arms.push_back(arm);
                // The frames the bare version turns, as the solver makes them.
                engine::Transform& axis = Node(world, "Axis", &root, {});
                // Each frame hangs under the one before it, so turning upperFrame later carries
                // foreFrame and handFrame along.
                engine::Transform& upperFrame = Node(world, "UpperFrame", &axis, {});
                engine::Transform& foreFrame = Node(world, "ForeFrame", &upperFrame, {});
                engine::Transform& handFrame = Node(world, "HandFrame", &foreFrame, {});
                frames.push_back({&axis, &upperFrame, &foreFrame, &handFrame});
            }
            solvers.push_back(ik);
            // Called by hand because no frame runs here, and only once both limbs are in the list.
            ik->OnStart();
        }
    }
    // Moves every target a little, so that each limb needs solving.
    void Wiggle(float t) {
        for (Arm& arm : arms) arm.target->SetPosition(arm.target->Position() + glm::vec3(0.f, 0.001f * t, 0.f));
    }

    engine::World world;
    std::vector<game::MyCustomIK*> solvers;
    std::vector<Arm> arms;
    std::vector<std::vector<engine::Transform*>> frames;
};

void LimbSolverOnFiftyRigs(benchmark::State& state) {
    RiderRigs rigs;
    float t = 1.f;
    for (auto _ : state) {
        // t flips between -1 and 1, so the targets go 0.001 down and then 0.001 up: they differ on
        // every pass yet do not drift over a long run.
        rigs.Wiggle(t = -t);
        for (game::MyCustomIK* ik : rigs.solvers) ik->AfterFrame();
        benchmark::DoNotOptimize(rigs.arms[0].hand->Position());
    }
    state.SetItemsProcessed(state.iterations() * kRigs * 2);
}
BENCHMARK(LimbSolverOnFiftyRigs);

void SameTransformOperationsDirectly(benchmark::State& state) {
    RiderRigs rigs;
    const glm::vec3 up(0.f, 1.f, 0.f);
    float t = 1.f;
    for (auto _ : state) {
        rigs.Wiggle(t = -t);
        for (size_t i = 0; i < rigs.arms.size(); ++i) {
            Arm& arm = rigs.arms[i];
            engine::Transform *axis = rigs.frames[i][0], *upperFrame = rigs.frames[i][1], *foreFrame = rigs.frames[i][2],
                              *handFrame = rigs.frames[i][3];
            // Kept because the bone is about to hang under upperFrame; the next pass needs it back
            // under the rider.
            engine::Transform* upperParent = arm.upper->Parent();
            const glm::vec3 goal = arm.target->Position();
            const float a = glm::distance(arm.upper->Position(), arm.fore->Position());
            const float b = glm::distance(arm.fore->Position(), arm.hand->Position());
            // At d = a + b the cosine below is exactly 1, and a longer d would push it past 1 and
            // make acos return NaN. Stopping 0.0001 short keeps a target out of reach solvable,
            // with the arm almost straight.
            const float d = std::min(glm::distance(arm.upper->Position(), goal), a + b - 0.0001f);
            // Law of cosines for the angle at the shoulder. With a = 0.3, b = 0.25 and the target
            // at its starting place, d is about 0.539, the cosine about 0.983 and the angle about
            // 0.187 radians, or 10.7 degrees.
            const float angle = std::acos(((a * a - b * b + d * d) / (2.f * d)) / a);
            axis->SetPosition(arm.upper->Position());
            // The elbow hint serves as the up direction, so it picks the plane in which the arm
            // bends.
            axis->LookAt(goal, arm.elbow->Position() - axis->Position());
            upperFrame->SetPosition(arm.upper->Position());
            upperFrame->LookAt(arm.fore->Position(), up);
            // The frame is placed and aimed down the bone before the bone is hung on it. From here
            // on, turning the frame swings the bone; in the other order, aiming the frame would
            // already move it.
            arm.upper->SetParent(upperFrame, true);
            foreFrame->SetPosition(arm.fore->Position());
            foreFrame->LookAt(arm.hand->Position(), up);
            arm.fore->SetParent(foreFrame, true);
            handFrame->SetPosition(arm.hand->Position());
            arm.hand->SetParent(handFrame, true);
            // Aims the upper arm straight at the goal, then tilts it off that line by the shoulder
            // angle. The tilt is made in local angles, which are relative to axis, and so follows
            // the plane chosen there.
            upperFrame->LookAt(goal, up);
            glm::vec3 euler = upperFrame->LocalEulerAngles();
            euler.x -= glm::degrees(angle);
            upperFrame->SetLocalEulerAngles(euler);
            // foreFrame already lies straight ahead of upperFrame, so this keeps the direction and
            // only settles the roll against world up.
            upperFrame->LookAt(foreFrame->Position(), up);
            foreFrame->LookAt(goal, up);
            handFrame->SetRotation(arm.target->Rotation());
            // Rebuilds the chain from the shoulder down, so the next pass finds the same hierarchy
            // and the temporary frames carry no bones.
            arm.upper->SetParent(upperParent, true);
            arm.fore->SetParent(arm.upper, true);
            arm.hand->SetParent(arm.fore, true);
        }
        benchmark::DoNotOptimize(rigs.arms[0].hand->Position());
    }
    state.SetItemsProcessed(state.iterations() * kRigs * 2);
}
BENCHMARK(SameTransformOperationsDirectly);

// A body 0.6 wide that came down from (0, 11, 0) to (0, 7, 0) past a roof at 9.5.
struct FallingBody {
    FallingBody() {
        engine::Log::SetQuiet(true);
        physics = &engine::PhysicsWorld::Install(world);
        engine::SceneObject& roof = world.CreateObject("Roof");
        // A centre at 9.45 and a height of 0.1 put the top face at 9.5 and the underside at 9.4.
        roof.GetTransform().SetPosition({0.f, 9.45f, 0.f});
        roof.AddComponent<engine::BoxCollider>()->SetSize({10.f, 0.1f, 10.f});
        engine::SceneObject& faller = world.CreateObject("Faller");
        faller.GetTransform().SetPosition({0.f, 7.f, 0.f});
        faller.AddComponent<engine::BoxCollider>()->SetSize({0.6f, 2.f, 0.6f});
        body = faller.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        guard = faller.AddComponent<game::DontGoThroughThings>();
        // No physics step is run, so the poses set above are handed to the physics world here,
        // before the first query.
        physics->SyncTransforms();
    }
    // Restores the start of the check, a fall from 11 to 7, so that each pass does the same work
    // whatever the step before left behind. Both falling benchmarks call it, so its cost is on
    // both sides.
    void Rewind() {
        guard->GetTransform().SetPosition({0.f, 7.f, 0.f});
        guard->SetPrevPostion({0.f, 11.f, 0.f});
        guard->previousTime = 0.f;
    }

    engine::World world;
    engine::PhysicsWorld* physics = nullptr;
    engine::Body* body = nullptr;
    game::DontGoThroughThings* guard = nullptr;
};

void AntiTunnellingStep(benchmark::State& state) {
    FallingBody fall;
    for (auto _ : state) {
        fall.Rewind();
        fall.body->SetVelocity({0.f, -40.f, 0.f});
        fall.guard->OnPhysicsStep();
        benchmark::DoNotOptimize(fall.guard->GetTransform().Position());
    }
}
BENCHMARK(AntiTunnellingStep);

void BareRayCastOverTheSameWay(benchmark::State& state) {
    FallingBody fall;
    for (auto _ : state) {
        fall.Rewind();
        fall.body->SetVelocity({0.f, -40.f, 0.f});
        engine::RaycastHit hit;
        // Starting at 11, the ray meets the roof's top at 9.5 after 1.5, well within its length of
        // 3.
        const bool found = engine::Physics::Raycast({0.f, 11.f, 0.f}, {0.f, -1.f, 0.f}, &hit, 3.f);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(hit.point);
    }
}
BENCHMARK(BareRayCastOverTheSameWay);

}  // namespace
