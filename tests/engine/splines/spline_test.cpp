// The train's track: a curve through its points measured by length, and a follower that moves
// along it at a signed speed, round a loop or to the ends of an open track.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "engine/splines/SplineFollower.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Builds tracks and trains in the test world. A train gets its track before its speed and moves
// only when frames are run.
struct SplineTest : testing_support::WorldTest {
    Spline& Track(std::vector<Vec3> points, bool closed = false) {
        Spline* s = world->CreateObject("Track").AddComponent<Spline>();
        s->SetPoints(std::move(points));
        s->SetClosed(closed);
        return *s;
    }
    SplineFollower& Follower(Spline& track, float speed) {
        SplineFollower* f = world->CreateObject("Train").AddComponent<SplineFollower>();
        f->SetTrack(&track);
        f->SetSpeed(speed);
        return *f;
    }
    Vec3 At(const SplineFollower& f) const { return f.GetTransform().Position(); }
};

TEST_F(SplineTest, ASignedSpeedRunsForwardAndBackAlongAnOpenTrack) {
    Spline& track = Track({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_NEAR(track.Length(), 20.f, 1e-3f);
    SplineFollower& train = Follower(track, 5.f);
    Frames(120, 1.f / 60.f);  // two seconds
    // Two seconds at 5 units a second is 10 units along the track.
    EXPECT_NEAR(train.Distance(), 10.f, 1e-3f);
    EXPECT_NEAR(At(train).z, 10.f, 1e-3f);
    EXPECT_NEAR(glm::dot(train.GetTransform().Forward(), Vec3(0, 0, 1)), 1.f, 1e-5f);
    train.SetSpeed(-5.f);
    Frames(60, 1.f / 60.f);
    EXPECT_NEAR(At(train).z, 5.f, 1e-3f);
    // Backing up it still faces the way the track runs.
    EXPECT_NEAR(glm::dot(train.GetTransform().Forward(), Vec3(0, 0, 1)), 1.f, 1e-5f);
    // Past either end it stands at the end, its speed kept.
    Frames(120, 1.f / 60.f);
    // From 5, two seconds at -5 would lead to -5, so the distance is held at 0.
    EXPECT_FLOAT_EQ(train.Distance(), 0.f);
    EXPECT_FLOAT_EQ(train.Speed(), -5.f);
    train.SetSpeed(30.f);
    Frames(120, 1.f / 60.f);
    // Two seconds at 30 would cover 60 units, so it stops at the track's length of 20.
    EXPECT_FLOAT_EQ(train.Distance(), 20.f);
    EXPECT_NEAR(At(train).z, 20.f, 1e-3f);
}

TEST_F(SplineTest, ALoopIsTravelledRoundAtAnEvenPace) {
    // A circle of radius 20 through eight points.
    std::vector<Vec3> ring;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 3.14159265f / 4.f;
        ring.push_back({20.f * std::sin(a), 0, 20.f * std::cos(a)});
    }
    Spline& track = Track(ring, true);
    // The full circle is about 125.7 long. The curve only passes through the eight points and bows
    // a little differently between them, hence the margin of 2.
    EXPECT_NEAR(track.Length(), 2 * 3.14159265f * 20.f, 2.f);
    SplineFollower& train = Follower(track, 10.f);
    // The first frame puts the train on the track; without it the first measured step would
    // include the jump from where it was created.
    Frames(1);
    Vec3 last = At(train);
    float least = 1e9f, most = 0.f;
    // 1000 frames of 0.02 s at speed 10 make 200 units, so the seam of the loop is crossed and its
    // step is measured as well.
    for (int i = 0; i < 1000; ++i) {  // past a full lap
        Frames(1, 0.02f);
        float step = glm::length(At(train) - last);
        least = std::min(least, step);
        most = std::max(most, step);
        last = At(train);
        EXPECT_NEAR(glm::length(Vec3(last.x, 0, last.z)), 20.f, 0.3f);
    }
    // An even pace is 10 * 0.02 = 0.2 units a frame. Every step must be within 3 percent of that,
    // however the curve bends between its points.
    EXPECT_GT(least, 0.2f * 0.97f);
    EXPECT_LT(most, 0.2f * 1.03f);
    EXPECT_LT(train.Distance(), track.Length());  // wrapped
    // A negative distance comes in from the end of the lap.
    train.SetDistance(-1.f);
    EXPECT_NEAR(train.Distance(), track.Length() - 1.f, 1e-3f);
}

TEST_F(SplineTest, ItStandsWhilePlayIsPaused) {
    SplineFollower& train = Follower(Track({{0, 0, 0}, {0, 0, 50}}), 5.f);
    Frames(1);
    const float before = train.Distance();
    // The time scale is static and outlives the test's world, so it is set back to 1 at the end.
    // The check between is an EXPECT, which does not leave the test early.
    Time::SetTimeScale(0.f);
    Frames(60);
    EXPECT_FLOAT_EQ(train.Distance(), before);
    Time::SetTimeScale(1.f);
}

TEST_F(SplineTest, ATrainWithABodyMovesItInThePhysicsStep) {
    PhysicsWorld::Install(*world);
    Spline& track = Track({{0, 0, 0}, {0, 0, 100}});
    SplineFollower& train = Follower(track, 10.f);
    train.Owner().AddComponent<BoxCollider>()->SetSize({3, 3, 10});
    // A kinematic body is not pushed by forces, so the follower alone decides where it goes.
    train.Owner().AddComponent<Body>()->SetIsKinematic(true);
    Frames(50, 0.02f);
    // One second at 10 gives 10 units. The margin is a little more than the 0.2 covered in one
    // frame, as the body may be a step behind.
    EXPECT_NEAR(At(train).z, 10.f, 0.25f);
}

TEST_F(SplineTest, BadInputIsLoggedAndHarmless) {
    LogCapture log;
    // Three kinds of bad track follow: one without points, one with a single point and none at
    // all. The first has no length, and the second holds its train at its only point.
    Spline& empty = Track({});
    SplineFollower& lost = Follower(empty, 5.f);
    Spline& dot = Track({{3, 0, 3}});
    SplineFollower& still = Follower(dot, 5.f);
    SplineFollower& none = *world->CreateObject("Free").AddComponent<SplineFollower>();
    // A speed or distance that is not finite must not get into the position. Both read back as 0.
    none.SetSpeed(std::numeric_limits<float>::quiet_NaN());
    none.SetDistance(std::numeric_limits<float>::infinity());
    Frames(10);
    EXPECT_FLOAT_EQ(empty.Length(), 0.f);
    EXPECT_FLOAT_EQ(lost.Distance(), 0.f);
    EXPECT_EQ(At(still), Vec3(3, 0, 3));
    EXPECT_EQ(none.Speed(), 0.f);
    EXPECT_EQ(none.Distance(), 0.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "speed"));
}

TEST_F(SplineTest, ATrackAndItsTrainComeFromAScene) {
    // The follower names its track by the object's id, "#rails". It starts at distance 2 on a
    // track whose object stands 100 along Z.
    testing_support::WriteFile(contentDir, "Scenes/Rails.json", R"({"objects":[
      {"name":"Rails","id":"rails","position":[0,0,100],
       "components":[{"type":"Spline","fields":{"Points":[[0,0,0],[10,0,0],[10,0,10],[0,0,10]],"Closed":true}}]},
      {"name":"Train","components":[{"type":"SplineFollower","fields":{"Spline":"#rails","Speed":4,"Distance":2}}]}]})");
    LogCapture log;
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Rails"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    auto* train = world->Find("Train")->GetComponent<SplineFollower>();
    ASSERT_NE(train->Track(), nullptr);
    // Half a second at speed 4 adds 2 to the starting distance of 2.
    Frames(30, 1.f / 60.f);
    EXPECT_NEAR(train->Distance(), 4.f, 1e-3f);
    Vec3 point, direction;
    train->Track()->Evaluate(4.f, point, direction);
    EXPECT_LT(glm::length(At(*train) - point), 1e-3f);
    // At distance 4 the curve is still near its first side, where local z is about 0, so in the
    // world z is about 100. The margin allows for the bow of the rounded loop.
    EXPECT_NEAR(point.z, 100.f, 2.f);  // the track where its object stands in the world
}

}  // namespace
