// A cutscene played in the shipped game scene, frame by frame: a fade over the cutscene panel,
// the hero walked by his navigation agent to a point while the camera holds still and looks at
// him, then a last look and a fade back. A death mid-way stops it through its forced stop.

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/missions/cutscenes/AnimatePanel.h"
#include "game/missions/cutscenes/CustscenCameraControl.h"
#include "game/missions/cutscenes/CutsceneManager.h"
#include "game/missions/cutscenes/CutscenePlayerMoveToPoint.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/PlayerManager.h"
#include "game/shell/MenuPanelManager.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;
using namespace game;

// SetUp builds a cutscene of three frames out of new scene objects: the steps are made first, and
// AddFrame then groups them into the manager's list. Nothing plays until a test calls Start, which
// hands the manager two callbacks, one counting normal ends and one counting forced ones. From
// there the tests push time on with Frames or FramesUntil. They read the progress from the
// manager's index, the steps' IsPlaying flags, the hero's and his agent's enabled state and the
// active camera mode.
class CutscenePlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("cutscene-play", 5u);
        // A fatal assertion inside a helper returns only from that helper. This check stops SetUp
        // when the scene did not open, before anything below uses the world.
        ASSERT_FALSE(HasFatalFailure());
        WithoutAdBreaks();
        Frames(30);
        // The hero is picked up after 30 frames, so the points below are laid out from where he
        // stands by then and not from where he was loaded.
        hero = PlayerManager::Instance()->Player();
        ASSERT_NE(hero, nullptr);
        // Fade out; walk 4 m back along the pavement, the camera held 6 m aside; a last look
        // from higher up while the picture clears again.
        SceneObject& root = world->CreateObject("Test Cutscene");
        manager = root.AddComponent<CutsceneManager>();
        const glm::vec3 start = hero->GetTransform().Position();
        const glm::vec3 back = -hero->GetTransform().Forward();
        // For a hero at the origin facing +z with +x on his right, back is (0, 0, -1). That gives
        // End at (0, 0, -4), Camera Point at (6, 2, -2) and High Point at (0, 12, -8).
        end = Point(root, "End", start + back * 4.f);
        cameraPoint = Point(root, "Camera Point", start + back * 2.f + hero->GetTransform().Right() * 6.f + glm::vec3(0, 2, 0));
        highPoint = Point(root, "High Point", start + glm::vec3(0, 12, 0) + back * 8.f);

        fadeOut = Step<AnimatePanel>(root, "Fade Out");
        fadeOut->StartColor = Color{0, 0, 0, 0};
        fadeOut->EndColor = Color{0, 0, 0, 1};
        fadeOut->TimeOut = 0.5f;
        walk = Step<CutscenePlayerMoveToPoint>(root, "Walk");
        walk->EndPosition = end;
        // The walk and the second fade are main actions and sit in the frames added with
        // endMainAction true. The first fade is neither, and still its frame is expected to end
        // with the fade, well before its 2 s are up.
        walk->IsMainAction = true;
        hold = Camera(root, "Hold", cameraPoint);
        look = Camera(root, "Look", highPoint);
        fadeIn = Step<AnimatePanel>(root, "Fade In");
        fadeIn->StartColor = Color{0, 0, 0, 1};
        fadeIn->EndColor = Color{0, 0, 0, 0};
        fadeIn->TimeOut = 0.5f;
        fadeIn->IsMainAction = true;
        AddFrame({fadeOut}, 2.f, false);
        AddFrame({walk, hold}, 10.f, true);
        AddFrame({look, fadeIn}, 2.f, true);
    }
    Transform* Point(SceneObject& root, const char* name, const glm::vec3& at) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform(), false);
        // The position is set after the parenting, so whatever SetParent does to the placement is
        // overwritten and the point ends up at the given spot.
        o.GetTransform().SetPosition(at);
        return &o.GetTransform();
    }
    template <class T>
    T* Step(SceneObject& root, const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform(), false);
        return o.AddComponent<T>();
    }
    CustscenCameraControl* Camera(SceneObject& root, const char* name, Transform* at) {
        auto* step = Step<CustscenCameraControl>(root, name);
        SceneObject* cutscenes = world->Find("Cutscenes");
        // Either lookup may find nothing; the step then gets a null mode instead of crashing here,
        // and the first test asserts on that mode before it starts the cutscene.
        Transform* mode = cutscenes ? cutscenes->GetTransform().FindChild("Cutscene Camera") : nullptr;
        step->CameraMode = mode ? mode->Owner().GetComponent<CameraMode>() : nullptr;
        step->CameraPosition = at;
        return step;
    }
    // Frames play in the order they are added, so the tests' indices 0, 1 and 2 are the fade, the
    // walk with its held camera, and the last look. The steps of one frame run together.
    void AddFrame(std::vector<Cutscene*> steps, float time, bool endMainAction) {
        CutsceneManager::Frame frame;
        for (Cutscene* s : steps) frame.Scenes.emplace_back(s);
        frame.Time = time;
        frame.EndMainAction = endMainAction;
        manager->Scenes.push_back(std::move(frame));
    }
    void Start() {
        // The callbacks count instead of setting a flag, so an end reported twice shows as 2. They
        // capture the fixture and must not be called after it is gone.
        manager->Init([this] { ++normal; }, [this] { ++forced; });
    }
    // A deadly hit, and NO on the revive offer: the real death.
    void Die() {
        hero->Die();
        // The frame between the death and the tap lets the offer come up, so that there is a Close
        // button to press; the two after it let the refusal take effect before the caller checks
        // anything.
        Frames(1);
        Tap("UI/Canvas/Offer/Panel/Close");
        Frames(2);
    }
    MenuPanelManager* Panels() { return world->Find("UI/Canvas")->GetComponent<MenuPanelManager>(); }
    std::string Shown() {
        const Animator* panel = Panels()->GetCurrentPanel();
        // With no panel open this gives "none", so a comparison fails with a readable name instead
        // of dereferencing null.
        return panel ? panel->Owner().Name() : "none";
    }
    // The mode the camera manager starts with serves as the mark of normal play: the camera has
    // been given back when CurrentMode equals it again.
    CameraMode* GameMode() { return CameraManager::Instance()->ActivateModeOnStart.Get(); }
    CameraMode* CurrentMode() { return CameraManager::Instance()->GetCurrentCameraMode(); }
    glm::vec3 CameraAt() { return CameraManager::Instance()->GetCamera()->GetTransform().Position(); }
    float HeroToEnd() { return glm::distance(hero->GetTransform().Position(), end->Position()); }

    Player* hero = nullptr;
    CutsceneManager* manager = nullptr;
    Transform* end = nullptr;
    Transform* cameraPoint = nullptr;
    Transform* highPoint = nullptr;
    AnimatePanel* fadeOut = nullptr;
    AnimatePanel* fadeIn = nullptr;
    CutscenePlayerMoveToPoint* walk = nullptr;
    CustscenCameraControl* hold = nullptr;
    CustscenCameraControl* look = nullptr;
    int normal = 0;
    int forced = 0;
};

TEST_F(CutscenePlayTest, AFadeAWalkAndACameraHoldPlayInTheirFramesAndGiveTheGameBack) {
    ASSERT_NE(hold->CameraMode.Get(), nullptr) << "the scene's cutscene camera";
    Start();
    EXPECT_EQ(Shown(), "Cutscene");
    EXPECT_EQ(manager->CurrentIndex(), 0);
    // 0.5 s of fading at 20 ms a frame: the frame after the clock passes 0.5 ends it.
    Frames(24);
    // 24 frames are 0.48 s, just short of the fade's 0.5 s; the next three reach 0.54 s, which
    // covers both the frame that crosses the limit and the one that moves on.
    EXPECT_EQ(manager->CurrentIndex(), 0);
    Frames(3);
    ASSERT_EQ(manager->CurrentIndex(), 1);
    EXPECT_TRUE(walk->IsPlaying);
    // The fade finished on opaque black, so the panel has to be cleared when its frame ends, or
    // the walk would play behind a black picture.
    EXPECT_EQ(world->Find("UI/Canvas/Cutscene")->GetComponent<Image>()->GetColor(), Color::clear);
    ASSERT_NE(CurrentMode(), nullptr);
    EXPECT_NE(CurrentMode(), GameMode()) << "the cutscene's own mode";
    EXPECT_FALSE(hero->Enabled()) << "the agent leads, not the controls";

    const float before = HeroToEnd();
    Frames(40);
    EXPECT_LT(HeroToEnd(), before - 0.5f) << "walking towards the point";
    EXPECT_LT(glm::distance(CameraAt(), cameraPoint->Position()), 1e-3f) << "the camera holds its point";
    const glm::vec3 view = CameraManager::Instance()->GetCamera()->GetTransform().Forward();
    // A cosine of 0.99 allows about 8 degrees between the view and the line from the camera point
    // to the hero.
    EXPECT_GT(glm::dot(view, glm::normalize(hero->GetTransform().Position() - cameraPoint->Position())), 0.99f)
        << "looking at the hero";

    // 400 frames are 8 s, and with the 0.8 s already walked that stays under the frame's 10 s.
    // Reaching index 2 here therefore means he arrived, not that the time ran out.
    ASSERT_TRUE(FramesUntil(400, [&] { return manager->CurrentIndex() == 2; })) << "arrived within the frame's time";
    EXPECT_LE(HeroToEnd(), walk->DistanceToPoint + 0.3f);
    EXPECT_TRUE(hero->Enabled());
    EXPECT_FALSE(hold->IsPlaying);
    EXPECT_NE(CurrentMode(), GameMode()) << "the next frame holds the camera: no game camera between";
    Frames(2);
    EXPECT_LT(glm::distance(CameraAt(), highPoint->Position()), 1e-3f);

    ASSERT_TRUE(FramesUntil(100, [&] { return !manager->Inited(); }));
    EXPECT_EQ(normal, 1);
    EXPECT_EQ(forced, 0);
    EXPECT_EQ(CurrentMode(), GameMode());
    EXPECT_EQ(Shown(), "Game");
    EXPECT_TRUE(hero->Enabled());
    EXPECT_FALSE(hero->agent->Enabled());

    // Over: the hero's death reaches it no more.
    Die();
    EXPECT_EQ(forced, 0);
}

TEST_F(CutscenePlayTest, TheHerosDeathMidWayStopsItOnceAndHandsHimBackHisControls) {
    Start();
    ASSERT_TRUE(FramesUntil(60, [&] { return walk->IsPlaying; }));
    // Ten frames into the walk the hero is already being led and the camera held, so the stop has
    // both of them to give back.
    Frames(10);
    Die();
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(normal, 0);
    EXPECT_FALSE(manager->Inited());
    EXPECT_FALSE(walk->IsPlaying);
    EXPECT_FALSE(hold->IsPlaying);
    EXPECT_TRUE(hero->Enabled());
    EXPECT_FALSE(hero->agent->Enabled());
    EXPECT_NE(Shown(), "Cutscene");
    // 12 s is as long as the walk's 10 s and the last look's 2 s together, so a timer left running
    // after the stop would have time to report a second end.
    Frames(600);
    EXPECT_EQ(forced, 1);
}

TEST_F(CutscenePlayTest, AWalkWaitsForTheHeroToBeOutOfHisVehicleAndThenLeadsHim) {
    AnimationController* locomotion = PlayerManager::Instance()->AnimationController();
    ASSERT_NE(locomotion, nullptr);
    locomotion->isGetinOutState = true;  // as while he climbs out of a car
    Start();
    ASSERT_TRUE(FramesUntil(60, [&] { return walk->IsPlaying; }));
    // 0.6 s spans two of the walk's 0.25 s looks, so it has looked at least once and still left
    // him alone.
    Frames(30);
    EXPECT_TRUE(hero->Enabled()) << "still getting out: nobody leads him yet";
    EXPECT_FALSE(hero->agent->Enabled());
    locomotion->isGetinOutState = false;
    // The walk looks again every 0.25 s: within 13 frames of 20 ms.
    Frames(13);
    EXPECT_FALSE(hero->Enabled());
    EXPECT_TRUE(hero->agent->Enabled());
    ASSERT_TRUE(FramesUntil(600, [&] { return !manager->Inited(); }));
    EXPECT_EQ(normal, 1);
}

}  // namespace
