// The train's drive commands: the speed each one eases toward, the engine that shuts them
// out, the lights for the way it runs, the horn and the button highlights.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/vehicles/train/TrainManager.h"
#include "support/TestWorld.h"

using game::TrainManager;

namespace {

// The manager sits on an object of its own and reaches the train through references, which are all
// set before the first frame starts it. Tests give commands on `driving` and read the result from
// `follower`.
struct TrainManagerTest : testing_support::WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        engine::Spline* track = world->CreateObject("Track").AddComponent<engine::Spline>();
        track->SetPoints({{0, 0, 0}, {0, 0, 500}, {500, 0, 500}, {500, 0, 0}});
        // Closed because the long runs outlast a lap: two minutes near speed 30 cover some 3600
        // units, against 2000 for the four straight sides.
        track->SetClosed(true);
        engine::SceneObject& train = world->CreateObject("Train");
        follower = train.AddComponent<engine::SplineFollower>();
        follower->SetTrack(track);
        specific = train.AddComponent<game::TrainSpecific>();
        horn = train.AddComponent<engine::AudioSource>();
        horn->SetClip(std::make_shared<engine::AudioClip>(engine::AudioClip{"Horn", 1.5f}));
        specific->audioSource.Reset(horn);
        ahead = &world->CreateObject("Front lights");
        back = &world->CreateObject("Rear lights");
        driving = world->CreateObject("Hub").AddComponent<TrainManager>();
        driving->trainSpline.Reset(follower);
        driving->trainSpecific.Reset(specific);
        driving->forwarTrain.Reset(ahead);
        driving->backwardTrain.Reset(back);
        Frames(1);  // started: the engine runs
    }
    float Speed() const { return follower->Speed(); }
    // The command flags as accelerator, brake, reverse.
    std::array<bool, 3> Flags() const { return {driving->trainAccelerator, driving->trainBrake, driving->trainReverse}; }

    // The world owns all of these; the fixture only keeps pointers to them.
    engine::SplineFollower* follower = nullptr;
    game::TrainSpecific* specific = nullptr;
    engine::AudioSource* horn = nullptr;
    engine::SceneObject* ahead = nullptr;
    engine::SceneObject* back = nullptr;
    TrainManager* driving = nullptr;
};

TEST_F(TrainManagerTest, AcceleratingFromRestNearsTheTopSpeedWithoutPassingIt) {
    EXPECT_TRUE(driving->trainEngine);
    driving->TrainAccelerator();
    Frames(600);  // ten seconds
    // 30 × (1 − (1 − 0.1/60)^600): about 63 % of the top speed.
    EXPECT_NEAR(Speed(), 18.96f, 0.05f);
    float last = Speed();
    for (int i = 0; i < 120; ++i) {
        Frames(60);
        // Equal speeds are allowed, since close to 30 the gain of one frame becomes too small to
        // change a float.
        ASSERT_GE(Speed(), last);
        ASSERT_LE(Speed(), 30.f);
        last = Speed();
    }
    EXPECT_GT(Speed(), 29.9f);
    EXPECT_GT(follower->Distance(), 0.f);
}

TEST_F(TrainManagerTest, ReversingRunsThroughStandstillAndSwapsTheLights) {
    follower->SetSpeed(10.f);
    driving->TrainReverse();
    EXPECT_EQ(Flags(), (std::array<bool, 3>{false, false, true}));
    Frames(1);
    // One frame at rate 0.05 toward −30.
    EXPECT_NEAR(Speed(), 10.f + (-30.f - 10.f) * 0.05f / 60.f, 1e-4f);
    // The lights are checked before each further frame, so they must stay as they are down to
    // standstill. From 10 toward -30 the crossing takes about ln(40 / 30) / 0.05 = 5.8 s, or some
    // 345 frames; the limit of 3600 only stops a train that never gets there.
    for (int frame = 0; Speed() >= 0.f; ++frame) {
        ASSERT_TRUE(ahead->ActiveSelf());
        ASSERT_FALSE(back->ActiveSelf());
        ASSERT_LT(frame, 60 * 60);
        Frames(1);
    }
    // The loop ends on the first frame with a negative speed, so the swap has to happen in that
    // very frame.
    EXPECT_FALSE(ahead->ActiveSelf());
    EXPECT_TRUE(back->ActiveSelf());
    Frames(60 * 120);
    // After 120 s at rate 0.05 the gap is about 30 × e^-6 = 0.07, which is inside the 0.1 allowed.
    EXPECT_NEAR(Speed(), -30.f, 0.1f);
    EXPECT_GT(Speed(), -30.f);
}

TEST_F(TrainManagerTest, TheEngineOffBrakesToAStopAndShutsOutTheOtherCommands) {
    follower->SetSpeed(20.f);
    driving->TrainAccelerator();
    // TrainEngine is a toggle. Switching off also clears the accelerator set just before and puts
    // the brake on.
    driving->TrainEngine();
    EXPECT_FALSE(driving->trainEngine);
    EXPECT_EQ(Flags(), (std::array<bool, 3>{false, true, false}));
    // Lambdas without captures convert to plain function pointers, so one loop can run all four
    // commands.
    const std::array<void (*)(TrainManager&), 4> commands = {
        [](TrainManager& t) { t.TrainAccelerator(); }, [](TrainManager& t) { t.TrainReverse(); },
        [](TrainManager& t) { t.TrainBrake(); }, [](TrainManager& t) { t.GetOutOfTrain(); }};
    for (auto command : commands) {
        command(*driving);
        // The accelerator and reverse commands are the telling ones here. Braking and getting out
        // would leave these same flags even with the engine running.
        EXPECT_EQ(Flags(), (std::array<bool, 3>{false, true, false}));
    }
    Frames(60);
    // Braking eases toward 0 at rate 0.5, so one second leaves 20 × 0.605, about 12.1.
    EXPECT_NEAR(Speed(), 20.f * std::pow(1.f - 0.5f / 60.f, 60.f), 1e-3f);
    Frames(60 * 30);
    EXPECT_NEAR(Speed(), 0.f, 1e-3f);
    // On again: the brake stays until another command.
    driving->TrainEngine();
    EXPECT_TRUE(driving->trainEngine);
    EXPECT_EQ(Flags(), (std::array<bool, 3>{false, true, false}));
    driving->TrainAccelerator();
    EXPECT_EQ(Flags(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(TrainManagerTest, EachCommandSwitchesTheOthersOffAndARepeatChangesNothing) {
    driving->TrainAccelerator();
    Frames(60);
    const float speed = Speed();
    driving->TrainAccelerator();
    EXPECT_EQ(Flags(), (std::array<bool, 3>{true, false, false}));
    // No frame has run since the reading, so this shows that a repeated command does not touch the
    // speed itself.
    EXPECT_FLOAT_EQ(Speed(), speed);
    driving->TrainBrake();
    EXPECT_EQ(Flags(), (std::array<bool, 3>{false, true, false}));
    driving->TrainReverse();
    EXPECT_EQ(Flags(), (std::array<bool, 3>{false, false, true}));
    driving->GetOutOfTrain();
    // Getting out leaves the brake on, so an empty train comes to a stop.
    EXPECT_EQ(Flags(), (std::array<bool, 3>{false, true, false}));
    // No command at all (the hub releases the brake on boarding): the speed is kept.
    follower->SetSpeed(12.f);
    // Cleared directly, because the commands used above each leave one flag set. With all three
    // off there is no target to ease toward.
    driving->trainBrake = false;
    Frames(60);
    EXPECT_FLOAT_EQ(Speed(), 12.f);
}

TEST_F(TrainManagerTest, PausedPlayLeavesTheSpeedAlone) {
    driving->TrainAccelerator();
    engine::Time::SetTimeScale(0.f);
    Frames(60);
    // The time scale is static and is not tied to this test's world, so it is put back before
    // anything is checked.
    engine::Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(Speed(), 0.f);
}

TEST_F(TrainManagerTest, TheHornSoundsOnceAtATime) {
    driving->Horn();
    EXPECT_TRUE(horn->IsPlaying());
    // Stopping the source stands in for the 1.5 s clip running out, after which the horn must
    // sound again.
    horn->Stop();
    driving->Horn();
    EXPECT_TRUE(horn->IsPlaying());
    // Without a horn nothing happens.
    specific->audioSource.Reset();
    // There is nothing to assert; the call only has to return with the source reference empty.
    driving->Horn();
}

TEST_F(TrainManagerTest, OneHighlightShowsAndAnIdOutsideTheListIsIgnored) {
    std::vector<engine::SceneObject*> lit;
    for (const char* name : {"Engine glow", "Gas glow", "Brake glow"}) {
        lit.push_back(&world->CreateObject(name));
        driving->highlighters.emplace_back(lit.back());
    }
    driving->HandleHighlighters(1);
    EXPECT_EQ((std::vector<bool>{lit[0]->ActiveSelf(), lit[1]->ActiveSelf(), lit[2]->ActiveSelf()}),
              (std::vector<bool>{false, true, false}));
    // One below the list, the first index past its three entries, and one far outside.
    for (int bad : {-1, 3, 99}) {
        // A fresh capture for each id, so a message logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        driving->HandleHighlighters(bad);
        EXPECT_TRUE(log.Contains("no highlight " + std::to_string(bad))) << bad;
        EXPECT_EQ((std::vector<bool>{lit[0]->ActiveSelf(), lit[1]->ActiveSelf(), lit[2]->ActiveSelf()}),
                  (std::vector<bool>{false, true, false}));
    }
    // A highlight gone from the scene is skipped.
    world->DestroyImmediate(lit[0]);
    // The destroyed entry keeps its place in the list, so 2 still means the third highlight. The
    // loop has to step over the empty reference to reach it.
    driving->HandleHighlighters(2);
    EXPECT_TRUE(lit[2]->ActiveSelf());
}

}  // namespace
