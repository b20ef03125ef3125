/*
 * Drives the mark manager through a built world: marks are added for targets, a frame is run, and
 * their place and visibility on the screen are read back. Positions and visibility are checked
 * after a frame has passed, because they are worked out then rather than in the call that adds the
 * mark. Removal also finishes with the frame, while a mark's settings and the distance label can
 * be checked at once. The distances in the tests are measured from half a metre before the camera,
 * since no hero is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "game/shell/marks/MarksWorld.h"

using engine::Vec3;
using game::MarkContainer;
using game::UIMarkManager;

namespace {

class UIMarkManagerTest : public marks_testing::MarksWorld {};

// The border lies at 0.1 and 0.9 of the view on both axes. A point outside it is pushed from the
// centre (0.5, 0.5) towards the target until it meets that border, and the result's z is 0
// whatever the depth was.
TEST_F(UIMarkManagerTest, AViewportPointStaysInsideOrIsPinnedToTheBorderTowardsTheTarget) {
    struct Case {
        const char* what;
        // The two inputs are the same point in the cases before the last. There q sits exactly in
        // the centre and gives no direction, so p has to decide it: y 0.6 behind the camera
        // mirrors to 0.4, below the centre, and ends at 0.1.
        Vec3 p, q, want;
    } cases[] = {
        {"inside", {0.3f, 0.4f, 5.f}, {0.3f, 0.4f, 5.f}, {0.3f, 0.4f, 0.f}},
        {"on the edge counts as inside", {0.9f, 0.5f, 1.f}, {0.9f, 0.5f, 1.f}, {0.9f, 0.5f, 0.f}},
        {"right of the view", {1.5f, 0.5f, 2.f}, {1.5f, 0.5f, 2.f}, {0.9f, 0.5f, 0.f}},
        {"above it", {0.5f, 3.f, 2.f}, {0.5f, 3.f, 2.f}, {0.5f, 0.9f, 0.f}},
        {"behind, mirrored to the right", {0.7f, 0.5f, -3.f}, {0.7f, 0.5f, -3.f}, {0.1f, 0.5f, 0.f}},
        {"behind, mirrored down", {0.5f, 0.2f, -3.f}, {0.5f, 0.2f, -3.f}, {0.5f, 0.9f, 0.f}},
        {"dead behind", {0.5f, 0.6f, -3.f}, {0.5f, 0.5f, -3.f}, {0.5f, 0.1f, 0.f}},
    };
    for (const Case& c : cases) {
        const Vec3 got = manager->MarkViewportPoint(c.p, c.q);
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.what;
        EXPECT_EQ(got.z, 0.f) << c.what;
    }
}

TEST_F(UIMarkManagerTest, DynamicMarksFollowTheirTargetsOnTheScreen) {
    engine::Transform& ahead = Target("Ahead", {0, 0, 10});
    engine::Transform& right = Target("Far right", {100, 0, 10});
    engine::Transform& behindRight = Target("Behind right", {5, 0, -10});
    engine::Transform& behindLeft = Target("Behind left", {-5, 0, -10});
    auto a = manager->AddDinamicMark(&ahead, "Kill");
    auto r = manager->AddDinamicMark(&right, "Kill");
    auto br = manager->AddDinamicMark(&behindRight, "Kill");
    auto bl = manager->AddDinamicMark(&behindLeft, "Kill");
    ASSERT_TRUE(a && r && br && bl);
    EXPECT_TRUE(a->mark->Owner().ActiveInHierarchy()) << "the copy of the switched-off template is on";
    EXPECT_EQ(a->mark->IconColor(), engine::Color::red) << "the kind's colour";
    EXPECT_EQ(a->offset, Vec3(0.f, 0.5f, 0.f));
    Frames(1);
    // The three targets outside the view keep visible marks too: being off the screen pins a mark
    // to the border and does not hide it.
    for (const auto& m : {a, r, br, bl}) EXPECT_TRUE(Shown(*m));
    EXPECT_NEAR(OnScreen(*a).x, W() / 2, 0.5f);
    EXPECT_GT(OnScreen(*a).y, H() / 2) << "lifted half a metre";
    EXPECT_LT(OnScreen(*a).y, 0.9f * H());
    EXPECT_NEAR(OnScreen(*r).x, 0.9f * W(), 0.5f) << "pinned to the right border";
    EXPECT_NEAR(OnScreen(*br).x, 0.9f * W(), 0.5f) << "behind on the right: turn right";
    // The small tolerance matters here: the half metre of lift must not tilt the direction
    // noticeably up or down for a target behind the camera.
    EXPECT_NEAR(OnScreen(*br).y, 0.5f * H(), 0.02f * H());
    EXPECT_NEAR(OnScreen(*bl).x, 0.1f * W(), 0.5f) << "behind on the left: turn left";
    // Turning the camera round brings the one behind on the right into view.
    camera->GetTransform().SetEulerAngles({0, 180, 0});
    Frames(1);
    EXPECT_GT(OnScreen(*br).x, 0.1f * W());
    EXPECT_LT(OnScreen(*br).x, 0.5f * W()) << "seen turned round, it is on the left of the middle";
}

TEST_F(UIMarkManagerTest, MarksHideNearTheirHideDistanceForInactiveTargetsAndUnderADialog) {
    engine::Transform& near = Target("Near", {0, 0, 4});
    engine::Transform& far = Target("Far", {0, 0, 8});
    engine::Transform& off = Target("Switched off", {0, 0, 10});
    auto nearMark = manager->AddDinamicMark(&near, "Pickup");
    auto farMark = manager->AddDinamicMark(&far, "Pickup");
    auto offMark = manager->AddDinamicMark(&off, "Kill");
    // A mark without a target is still created and returned, so a caller gets an entry to work
    // with; it just stays hidden.
    auto none = manager->AddDinamicMark(nullptr, "Kill");
    ASSERT_TRUE(nearMark && farMark && offMark && none);
    EXPECT_EQ(nearMark->MinDistanceView, 5.f);
    EXPECT_EQ(nearMark->mark->GetTransform().LocalScale(), Vec3(2.f));
    // The target is switched off after its mark was made, so the mark has to look at the target's
    // state during the frame and not when it is added.
    off.Owner().SetActive(false);
    Frames(1);
    // Without a hero the distance is taken from half a metre before the camera.
    EXPECT_FALSE(Shown(*nearMark)) << "3.5 m away, under its 5 m";
    EXPECT_TRUE(Shown(*farMark));
    EXPECT_FALSE(Shown(*offMark));
    EXPECT_FALSE(Shown(*none));

    engine::SceneObject& dialog = world->CreateObject("Dialog");
    // A dialog counts as open while its object is active. Assigning the active object hides both
    // sorts of mark in the next frame, and switching it off brings them back without the reference
    // being cleared.
    manager->m_DialogWindow.Reset(&dialog);
    // The same 8 m target serves the static mark: 7.5 m is beyond its minimum, so the dialog is
    // what hides it below.
    manager->SetTargetStaticMark(&far);
    Frames(1);
    EXPECT_FALSE(Shown(*farMark)) << "a dialog is open";
    EXPECT_FALSE(Shown(manager->m_StaticMark));
    dialog.SetActive(false);
    Frames(1);
    EXPECT_TRUE(Shown(*farMark));
    EXPECT_TRUE(Shown(manager->m_StaticMark));
}

TEST_F(UIMarkManagerTest, AKindMissingFromTheListMakesNoMark) {
    // Counted before the call, whose argument creates the target object. One more object
    // afterwards therefore means that no view was copied for the unknown kind.
    const size_t objects = world->ObjectCount();
    engine::LogCapture log;
    EXPECT_EQ(manager->AddDinamicMark(&Target("T", {0, 0, 5}), "Treasure"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Treasure\""));
    EXPECT_TRUE(manager->m_DinamicMarks.empty());
    EXPECT_EQ(world->ObjectCount(), objects + 1) << "only the target was made";
    manager->m_MarksData.Reset();
    EXPECT_EQ(manager->AddDinamicMark(nullptr, "Kill"), nullptr) << "no list at all";
}

TEST_F(UIMarkManagerTest, ARemovedMarkLosesItsViewAndItsEntryAtTheEndOfTheFrame) {
    auto first = manager->AddDinamicMark(nullptr, "Kill");
    auto second = manager->AddDinamicMark(nullptr, "Kill");
    // The reference reads as null once its object is destroyed, so the view's end can be checked
    // later without touching a dead object.
    engine::Ref<engine::SceneObject> view(&first->mark->Owner());
    manager->RemoveDinamicMarks(first);
    // Removal empties the slot at once but leaves the list's length alone until the frame ends, so
    // code walking the list in between must expect null entries.
    ASSERT_EQ(manager->m_DinamicMarks.size(), 2u) << "an empty entry until the frame ends";
    EXPECT_EQ(manager->m_DinamicMarks[0], nullptr);
    manager->RemoveDinamicMarks(first);  // a second time changes nothing
    manager->RemoveDinamicMarks(nullptr);
    Frames(1);
    ASSERT_EQ(manager->m_DinamicMarks.size(), 1u);
    EXPECT_EQ(manager->m_DinamicMarks[0], second);
    EXPECT_FALSE(view.Get()) << "the view is destroyed";
    EXPECT_EQ(first->Target(), nullptr);
}

TEST_F(UIMarkManagerTest, TheStaticMarkShowsTheWholeMetresToItsTarget) {
    EXPECT_EQ(UIMarkManager::Instance(), manager);
    // 13.5 m less the half metre before the camera leaves 13.0, which reads as 13.
    engine::Transform& checkpoint = Target("Checkpoint", {0, 0, 13.5f});
    manager->SetTargetStaticMark(&checkpoint);
    EXPECT_EQ(manager->TargetStaticMark(), &checkpoint);
    Frames(1);
    EXPECT_TRUE(Shown(manager->m_StaticMark));
    EXPECT_EQ(staticView->m_DistanceLabel->GetText(), "13 M") << "13 m from half a metre before the camera";
    EXPECT_NEAR(OnScreen(manager->m_StaticMark).x, W() / 2, 0.5f);
    // 2 m less the half metre is 1.5 m, under the static mark's minimum of 3 m.
    checkpoint.SetPosition({0, 0, 2});
    Frames(1);
    EXPECT_FALSE(Shown(manager->m_StaticMark)) << "nearer than its 3 m";
    manager->ActivateStaticMark(false);
    EXPECT_FALSE(staticView->Owner().ActiveSelf());
    manager->ActivateStaticMark(true);
    EXPECT_TRUE(staticView->Owner().ActiveSelf());
}

// Metres are cut, not rounded: 12.9 gives 12 and 13.99 gives 13. A distance too large for a 32-bit
// integer, such as 1e12, is held at 2147483647.
TEST_F(UIMarkManagerTest, TheDistanceLabelChangesOnlyWithTheWholeMetres) {
    struct Step {
        float distance;
        const char* label;
    } steps[] = {{12.9f, "12 M"}, {12.2f, "12 M"}, {13.f, "13 M"}, {13.99f, "13 M"}, {250.4f, "250 M"}, {1e12f, "2147483647 M"}};
    for (const Step& s : steps) {
        staticView->UpdateDistanceLabel(s.distance);
        EXPECT_EQ(staticView->m_DistanceLabel->GetText(), s.label) << s.distance;
    }
    // A foreign text is put in the label to reveal a write. As a float, 2147483647 rounds up to
    // 2147483648, is held at the same limit as the 1e12 step before it, and so counts as no
    // change.
    staticView->m_DistanceLabel->SetText("unchanged");
    staticView->UpdateDistanceLabel(2147483647.f);
    EXPECT_EQ(staticView->m_DistanceLabel->GetText(), "unchanged") << "the same whole number writes nothing";
}

TEST_F(UIMarkManagerTest, AMarkPulsesOnRealTimeWhilePlayIsPaused) {
    staticView->m_ColorA = engine::Color::black;
    staticView->m_ColorB = engine::Color::white;
    // With a straight curve from 0 to 1 and colours from black to white, the red channel is simply
    // the position in the pulse: about 0.25 after 15 frames and 0.75 after 45.
    staticView->m_Curve = engine::Curve::Linear(0.f, 0.f, 1.f, 1.f);
    engine::Time::SetTimeScale(0.f);
    Frames(15, 1.f / 60.f);
    const float early = staticView->IconColor().r;
    Frames(30, 1.f / 60.f);
    const float later = staticView->IconColor().r;
    // The time scale is shared engine state, so it is put back before the checks.
    engine::Time::SetTimeScale(1.f);
    EXPECT_GT(later, early) << "the curve runs on while paused";
    EXPECT_GE(early, 0.f);
    EXPECT_LE(later, 1.f);
    // The curve repeats: a second on, the colour has come round again.
    Frames(60, 1.f / 60.f);
    EXPECT_NEAR(staticView->IconColor().r, later, 0.05f);
}

}  // namespace
