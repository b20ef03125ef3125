// Pedestrians of the traffic manager walking the pavement graph: the host's controllers, the
// obstacle sensor, the way out of the world, and the voice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/TalkingObject.h"
#include "traffic/TrafficFixture.h"

using namespace game;
using Kind = BaseNPC::NPCControllerType;

namespace {

// A walking controller that counts its Init and DeInit calls.
class CountingWalker : public PedestrianHumanoidController {
public:
    // The counts show whether a change of controller really swapped the walker out or left the
    // installed one alone.
    int inits = 0, deinits = 0;
    void Init(BaseNPC* npc) override {
        ++inits;
        PedestrianHumanoidController::Init(npc);
    }
    void DeInit() override {
        ++deinits;
        PedestrianHumanoidController::DeInit();
    }
};

// The ad board's area, known to the sensor only by its type's name.
class NativeAdExitHandler : public engine::Component {};

// A traffic world without cars whose manager puts out one kind of pedestrian. A test calls
// Pavement() first. It then takes its NPC from Spawn(), or straight from the pool when the place
// matters.
class PedestrianWalkTest : public traffic_testing::TrafficWorld {
protected:
    // The manager's limits can be set only after the base SetUp has made it, while the seed has to
    // come before that. The walker template is built last, ready for Pavement() to put into the
    // mix.
    void SetUp() override {
        engine::Random::SetSeed(49);  // before the traffic manager draws its walkers' seed
        TrafficWorld::SetUp();
        manager->MaxCountVehicles = 0;
        manager->SideWalkLineSize = 1.f;
        walkerTemplate = &Walker();
    }

    // A pedestrian template: a weightless body, a pedestrian controller with a sensor box 1.2 m
    // ahead, and a combat controller.
    engine::SceneObject& Walker() {
        // Both controllers are switched-off templates that the NPC refers to by object. The sensor
        // hangs under the walking controller, so each copy of the controller brings a sensor of
        // its own.
        engine::SceneObject& walk = Inactive("Walk Controller");
        auto* controller = walk.AddComponent<CountingWalker>();
        controller->StoppingDistance = 0.5f;
        controller->RotateSpeed = 20.f;
        engine::SceneObject& sensor = world->CreateObject("Sensor");
        sensor.GetTransform().SetParent(&walk.GetTransform(), false);
        sensor.GetTransform().SetLocalPosition(glm::vec3(0.f, 1.f, 1.2f));
        auto* box = sensor.AddComponent<engine::BoxCollider>();
        // Centred 1.2 m ahead and 1 m up, the box covers 0.8 to 1.6 m in front of the walker and
        // 0.5 to 1.5 m in height. The distances at which the tests set their blockers follow from
        // this reach.
        box->SetSize(glm::vec3(0.6f, 1.f, 0.8f));
        box->SetIsTrigger(true);
        controller->ObstacleSensor.Reset(sensor.AddComponent<DummyNPCSensor>());
        engine::SceneObject& fight = Inactive("Smart Controller");
        fight.AddComponent<SmartHumanoidController>();

        engine::SceneObject& o = Pedestrian("Walker");
        auto* body = o.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        body->SetSleepThreshold(0.f);
        // With its rotation frozen, the body cannot be tipped over by contacts while it walks.
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
        o.AddComponent<engine::CapsuleCollider>();
        auto* npc = o.GetComponent<BaseNPC>();
        npc->NPCRigidbody.Reset(body);
        // The quiet kind is the one an NPC has on coming out of the pool, so a walker starts on
        // its route without a further call.
        npc->QuietControllerType = Kind::Pedestrian;
        npc->Controllers = {{Kind::Pedestrian, {}}, {Kind::Smart, {}}};
        // The controllers are filled in by index, so 0 and 1 must keep to the order of the kinds
        // in the list above: pedestrian, then smart.
        npc->Controllers[0].Controller.object.Reset(&walk);
        npc->Controllers[1].Controller.object.Reset(&fight);
        return o;
    }

    // A pavement loop around a square of the given side in the active sectors, and the mix
    // that puts out only the walker.
    void Pavement(float side = 20.f) {
        // The road network stays empty and only the pavement gets points, since no vehicle is
        // wanted.
        RoadNetwork roads, walks;
        const SectorGrid grid = sectors->Grid();
        // The square starts at x = 155 and is centred on z = 0. With a side of 20 its corners are
        // (155, -10), (175, -10), (175, 10) and (155, 10), 80 m round.
        const float x0 = 155.f, z0 = -side / 2;
        auto chain = graph.Chain({{x0, 0, z0}, {x0 + side, 0, z0}, {x0 + side, 0, z0 + side}, {x0, 0, z0 + side}}, 1);
        // Joining the last corner to the first closes the chain, so a walker finds no dead end on
        // it.
        testing_support::RoadGraph::Link(*chain.back(), *chain.front());
        for (RoadPoint* p : chain) walks.AddPoint(p, grid);
        loop = chain;
        engine::SceneObject& markers = world->CreateObject("Markers");
        engine::SceneObject& marker = world->CreateObject("Marker");
        marker.GetTransform().SetParent(&markers.GetTransform(), false);
        // One marker with one entry at chance 1 leaves nothing to the draw: whatever the manager
        // puts out is the walker.
        marker.GetTransform().SetPosition(glm::vec3(x0, 0, 0));
        marker.AddComponent<CivilianWeightObject>()->Distribution.Chances.push_back(
            {engine::Ref<engine::SceneObject>(walkerTemplate), 1.f});
        manager->CiviliansWeightPoints.Reset(&markers);
        manager->DeferredStart();
        manager->SetRoadPoints(std::move(roads), std::move(walks));
        // The distribution is set up last, when the marker and the pavement points are both in
        // place.
        manager->InitDistribution();
    }

    // The traffic manager's next pedestrian.
    BaseNPC* Spawn() {
        // A limit one above the current count leaves room for one more pedestrian. The slow update
        // is called by hand, so no time passes, and the newest NPC is read from the end of the
        // list.
        manager->MaxCountPedestrians = manager->currentPedestrianCount + 1;
        manager->SlowUpdate();
        return manager->spawnedNpcs.empty() ? nullptr : manager->spawnedNpcs.back().Get();
    }
    // The cast is not checked, so this may be called only while the walking controller is the
    // installed one. Tests that change to combat take the reference before the change.
    static CountingWalker& WalkerOf(BaseNPC& npc) { return *dynamic_cast<CountingWalker*>(npc.CurrentController()); }

    // The distance from the point to the nearest edge of the loop, in the horizontal.
    float OffLoop(glm::vec3 p) const {
        // The large start value is what comes back if Pavement() has not filled the loop yet.
        float best = 1e9f;
        for (size_t i = 0; i < loop.size(); ++i) {
            // The remainder closes the square: of four corners, the last edge runs from corner 3
            // to corner 0.
            const glm::vec3 a = loop[i]->Point, b = loop[(i + 1) % loop.size()]->Point;
            const glm::vec3 ab = b - a;
            // t is the place of the point's foot along the edge, held between its two ends. For
            // the edge (155, -10) to (175, -10) and a point at (165, -9), t is 200 / 400 = 0.5,
            // the foot is (165, -10) and the distance is 1 m.
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
            const glm::vec3 q = a + ab * t;
            best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
        }
        return best;
    }
    // The body is kinematic, so the walker cannot shove it aside. Both shapes are 3 m wide and
    // deep, which puts the near face 1.5 m before the centre.
    engine::SceneObject& Blocker(glm::vec3 at, bool adBoard = false) {
        engine::SceneObject& o = world->CreateObject(adBoard ? "Ad Board" : "Blocker");
        o.GetTransform().SetPosition(at);
        auto* body = o.AddComponent<engine::Body>();
        body->SetIsKinematic(true);
        // The board hangs above the walker's head, in reach of his sensor only.
        o.AddComponent<engine::BoxCollider>()->SetSize(adBoard ? glm::vec3(3.f, 0.2f, 3.f) : glm::vec3(3.f, 2.f, 3.f));
        if (adBoard) o.AddComponent<NativeAdExitHandler>();
        return o;
    }

    // Set by SetUp and read by Pavement(), which must therefore run after it.
    engine::SceneObject* walkerTemplate = nullptr;
    // The corners in walking order, filled by Pavement() and measured against by OffLoop().
    std::vector<RoadPoint*> loop;
};

TEST_F(PedestrianWalkTest, AWalkerRoutesOnAtEachPointAndNeverLeavesThePavement) {
    Pavement();
    ASSERT_NE(Spawn(), nullptr);
    BaseNPC& npc = *manager->spawnedNpcs.back().Get();
    // The loop below tests this reference, so the raw one beside it is not used once the NPC is
    // gone.
    const engine::Ref<BaseNPC> alive(&npc);
    CountingWalker& walker = WalkerOf(npc);
    EXPECT_EQ(walker.ObstacleSensor->GetTransform().Parent(), &walker.GetTransform());  // its own sensor
    const glm::vec3 start = npc.GetTransform().Position();
    // It walks its first line first: the look on its first step finds it far from the end.
    RoadPoint* const firstTo = walker.currentToPoint;
    // Half a second of walking is too short to reach a corner, so the target must still be the
    // first one.
    Frames(30);
    EXPECT_EQ(walker.currentToPoint, firstTo);
    int routes = 0;
    RoadPoint* lastTo = walker.currentToPoint;
    for (int s = 0; s < 60 * 60 && alive; ++s) {
        Frames(1);
        // Looking on each frame catches a short cut that would be over by the next corner.
        ASSERT_LE(OffLoop(npc.GetTransform().Position()), 1.2f) << "second " << s / 60.f;
        ASSERT_NE(walker.currentFromPoint, nullptr);
        ASSERT_NE(walker.currentToPoint, nullptr);
        if (walker.currentToPoint != lastTo) {
            // Always on to a neighbour of where it was.
            bool linked = false;
            // By the time the target changes, currentFromPoint is the corner just reached, and the
            // new target has to be among its links.
            for (const RoadLink& l : walker.currentFromPoint->RoadLinks) linked = linked || l.Link == walker.currentToPoint;
            ASSERT_TRUE(linked);
            ++routes;
            lastTo = walker.currentToPoint;
        }
    }
    ASSERT_TRUE(alive);
    // 84 m in a minute at 1.4 m/s: round the 80 m loop and on, with a stop at every corner.
    EXPECT_GE(routes, 3);
    EXPECT_GT(glm::distance(npc.GetTransform().Position(), start), 0.f);
}

TEST_F(PedestrianWalkTest, AWalkerBlockedForMoreThanFourSecondsTurnsBack) {
    // The longer side leaves room on one edge for four seconds of walking and a blocker beyond
    // them.
    Pavement(40.f);
    ASSERT_NE(Spawn(), nullptr);
    BaseNPC& npc = *manager->spawnedNpcs.back().Get();
    CountingWalker& walker = WalkerOf(npc);
    RoadPoint* from = walker.currentFromPoint;
    RoadPoint* to = walker.currentToPoint;
    Frames(60 * 4);  // walking, some 5 m from where it came
    const glm::vec3 p = npc.GetTransform().Position();
    const glm::vec3 ahead = glm::normalize(glm::vec3(to->Point.x - p.x, 0.f, to->Point.z - p.z));
    // The blocker's near face comes 1.5 m ahead, inside the sensor's reach of 1.6 m. Lifted by 1
    // m, the box of 2 m height stands level with the walker's feet.
    Blocker(p + ahead * 3.f + glm::vec3(0, 1, 0));
    Frames(60 * 3);
    EXPECT_FALSE(walker.IsMoving());
    EXPECT_EQ(walker.currentToPoint, to);  // still waiting after 3 s
    // Together with the wait above this is 6 s behind the blocker, past the limit of four. The two
    // points then change places, which sends the walker back along the same edge.
    Frames(60 * 3);
    EXPECT_EQ(walker.currentFromPoint, to);
    EXPECT_EQ(walker.currentToPoint, from);
    const glm::vec3 turned = npc.GetTransform().Position();
    Frames(60 * 2);
    EXPECT_TRUE(walker.IsMoving());
    // Two seconds at 1.4 m/s would be 2.8 m. The lower bound allows for the time taken to turn
    // round.
    EXPECT_GT(glm::dot(npc.GetTransform().Position() - turned, -ahead), 1.5f);  // walking back
}

TEST_F(PedestrianWalkTest, TheAreaOfAnAdBoardDoesNotStopAWalker) {
    Pavement(40.f);
    ASSERT_NE(Spawn(), nullptr);
    BaseNPC& npc = *manager->spawnedNpcs.back().Get();
    CountingWalker& walker = WalkerOf(npc);
    Frames(30);
    const glm::vec3 p = npc.GetTransform().Position();
    const glm::vec3 ahead = glm::normalize(glm::vec3(walker.MovePoint.x - p.x, 0.f, walker.MovePoint.z - p.z));
    // The board is 0.2 m thick and centred 1.4 m up, so it lies between 1.3 and 1.5 m and overlaps
    // the top of the sensor box. Without the exception for its type it would stop the walker as
    // the blocker does.
    Blocker(p + ahead * 3.f + glm::vec3(0, 1.4f, 0), true);
    Frames(60 * 2);
    EXPECT_TRUE(walker.IsMoving());
    // The board's near edge was 1.5 m ahead, so more than 2 m means the walker has gone in under
    // it.
    EXPECT_GT(glm::dot(npc.GetTransform().Position() - p, ahead), 2.f);
}

TEST_F(PedestrianWalkTest, TheInstalledKindStaysAsItIsAndAlarmsTellFriendsFromFoes) {
    Pavement();
    ASSERT_NE(Spawn(), nullptr);
    BaseNPC& npc = *manager->spawnedNpcs.back().Get();
    CountingWalker& walker = WalkerOf(npc);
    BaseControllerNPC* same = nullptr;
    // Asking for the installed kind hands back the same controller. It is neither shut down nor
    // set up again, so its route survives.
    npc.ChangeController(Kind::Pedestrian, same);
    EXPECT_EQ(same, &walker);
    EXPECT_EQ(walker.deinits, 0);
    EXPECT_TRUE(walker.IsInited());

    // A policeman's fuss is a friend's: the walker walks on.
    HitEntity& cop = *world->CreateObject("Cop").AddComponent<HitEntity>();
    cop.Faction = Faction::Police;
    Frames(30);
    npc.StatusNpc->OnStatusAlarm(&cop);
    EXPECT_EQ(npc.CurrentController(), &walker);
    const glm::vec3 before = npc.GetTransform().Position();
    Frames(30);
    EXPECT_TRUE(walker.IsMoving());
    // Half a second at 1.4 m/s is 0.7 m, so 0.3 m tells walking from standing with room to spare.
    EXPECT_GT(glm::distance(npc.GetTransform().Position(), before), 0.3f);

    // A gangster's is a foe's: the combat controller takes him for a personal target.
    HitEntity& thug = *world->CreateObject("Thug").AddComponent<HitEntity>();
    thug.Faction = Faction::Gang;
    // The call is the same as for the policeman, and only the faction differs.
    npc.StatusNpc->OnStatusAlarm(&thug);
    EXPECT_EQ(npc.CurrentControllerType(), Kind::Smart);
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
    ASSERT_NE(smart, nullptr);
    ASSERT_EQ(smart->personalTargets.size(), 1u);
    EXPECT_EQ(smart->personalTargets[0].Get(), &thug);
    EXPECT_TRUE(smart->changeOnDummy);
    // The change shuts the walker down exactly once. Its route is dropped with it, so a later Init
    // cannot go on from an old point.
    EXPECT_EQ(walker.deinits, 1);
    EXPECT_FALSE(walker.IsInited());
    EXPECT_EQ(walker.currentFromPoint, nullptr);
}

TEST_F(PedestrianWalkTest, AHitTurnsAQuietWalkerOnTheHitter) {
    Pavement();
    ASSERT_NE(Spawn(), nullptr);
    BaseNPC& npc = *manager->spawnedNpcs.back().Get();
    HitEntity& thug = *world->CreateObject("Thug").AddComponent<HitEntity>();
    thug.Faction = Faction::Gang;
    // One point of damage is enough here, because what turns the walker is who struck and not how
    // hard.
    npc.StatusNpc->OnHit(DamageType::Bullet, &thug, 1.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
    ASSERT_NE(smart, nullptr);
    ASSERT_FALSE(smart->personalTargets.empty());
    EXPECT_EQ(smart->personalTargets[0].Get(), &thug);
    EXPECT_TRUE(smart->changeOnDummy);
}

TEST_F(PedestrianWalkTest, AnNpcOutsideTheActiveSectorsStaysItsFirstSecondAndGoesAtTheNextLook) {
    Pavement();
    // Taking the NPC straight from the pool passes by the traffic manager, so it can stand at a
    // place of the test's choosing.
    BaseNPC& npc = *pool->GetFromPool<BaseNPC>(walkerTemplate, glm::vec3(900.f, 0.f, 900.f), glm::quat(1, 0, 0, 0));
    ASSERT_FALSE(sectors->IsInActiveSector(npc.GetTransform().Position()));
    EXPECT_EQ(npc.CurrentControllerType(), Kind::Pedestrian);  // the quiet kind, on issue
    Frames(50);  // 0.83 s
    EXPECT_TRUE(npc.Owner().ActiveSelf());
    Frames(80);  // 2.2 s
    EXPECT_FALSE(npc.Owner().ActiveSelf());
    // Leaving the world also takes the controller off the NPC, not just its active flag.
    EXPECT_EQ(npc.CurrentControllerType(), Kind::None);
    // One in the active sectors stays.
    BaseNPC& near = *pool->GetFromPool<BaseNPC>(walkerTemplate, glm::vec3(165.f, 0.f, 0.f), glm::quat(1, 0, 0, 0));
    // The place is the middle of the square. Four seconds cover several looks, so staying is not
    // just a look that has yet to come.
    Frames(60 * 4);
    EXPECT_TRUE(near.Owner().ActiveSelf());
}

TEST_F(PedestrianWalkTest, AWalkerFarFromEveryPavementStands) {
    Pavement();
    // The nearest edge is about 220 m away. The controller is installed all the same, but it finds
    // no point to start from and so has nowhere to walk.
    BaseNPC& npc = *pool->GetFromPool<BaseNPC>(walkerTemplate, glm::vec3(-60.f, 0.f, 60.f), glm::quat(1, 0, 0, 0));
    auto& walker = WalkerOf(npc);
    EXPECT_EQ(walker.currentFromPoint, nullptr);
    Frames(120);
    EXPECT_FALSE(walker.IsMoving());
    EXPECT_LT(glm::distance(npc.GetTransform().Position(), glm::vec3(-60.f, 0.f, 60.f)), 0.01f);
}

class TalkingObjectTest : public testing_support::WorldTest {};

TEST_F(TalkingObjectTest, APhraseIsSaidByItsChanceAndRestsTheVoice) {
    struct Case {
        float chance;
        bool said;
        float rest;  // seconds before the next phrase may come
    };
    // Chances of 0 and 1 take the luck out of the draw. A phrase held back still rests the voice
    // for 1.5 s, and a spoken one for 3 s.
    const Case cases[] = {{0.f, false, 1.5f}, {1.f, true, 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        engine::SceneObject& o = world->CreateObject("Voice");
        auto* source = o.AddComponent<engine::AudioSource>();
        auto* voice = o.AddComponent<TalkingObject>();
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "Hey";
        clip->length = 1.5f;
        voice->Phrases.push_back({TalkingObject::PhraseType::Alarm, {clip}, c.chance});
        // No frame runs inside the loop, so the clock stands still and the next allowed time can
        // be compared with this value plus the rest.
        const float now = float(engine::Time::GameTime());
        voice->TalkPhraseOfType(TalkingObject::PhraseType::Greeting);  // no such phrase
        // Asking for a type without a phrase must not start a rest, or it would silence the alarm
        // asked for next.
        EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, 0.f);
        voice->TalkPhraseOfType(TalkingObject::PhraseType::Alarm);
        EXPECT_EQ(source->OneShotCount(), c.said ? 1 : 0);
        EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, now + c.rest);
        // Talking again while resting changes nothing.
        voice->TalkPhraseOfType(TalkingObject::PhraseType::Alarm);
        EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, now + c.rest);
        // The next case needs a voice that is not resting, so each one gets its own object.
        world->DestroyImmediate(&o);
    }
}

}  // namespace
