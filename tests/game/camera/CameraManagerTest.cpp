#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/modes/EmptyCameraMode.h"
#include "game/camera/config/EmptyConfig.h"
#include "game/camera/effects/EffectManager.h"
#include "game/input/presets/GameInput.h"
#include "game/input/InputManager.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Every call the manager makes into a mode or the input, in order.
std::vector<std::string>* gCalls = nullptr;
// Without a list the note is dropped, so hooks that run outside a test's recording do no harm.
void Note(const std::string& what) {
    if (gCalls) gCalls->push_back(what);
}

// A mode that writes down its calls and, after the frame, puts the camera at its own pose.
class RecordingMode : public CameraMode {
public:
    Modes::Type kind = Modes::Type::ThirdPerson;
    Vec3 place{0.f};
    Quat turn = Quaternion::Identity;
    float fov = 60.f;
    bool configLoadedAtInit = false;

    Modes::Type Type() const override { return kind; }
    // The configuration is read during Init itself, because a later look could not tell whether it
    // was already loaded at that moment.
    void Init() override {
        CameraMode::Init();
        if (EmptyConfig* c = FindConfig<EmptyConfig>()) configLoadedAtInit = c->IsBool("Orthographic");
        Note(Owner().Name() + ".Init");
    }
    // The "(hidden)" suffix turns a wrong order into a failed list comparison: a mode's object
    // must be switched on before its OnActivate is called.
    void OnActivate() override { Note(Owner().Name() + ".OnActivate" + (Owner().ActiveSelf() ? "" : "(hidden)")); }
    void OnDeactivate() override { Note(Owner().Name() + ".OnDeactivate"); }
    void SetCameraTarget(Transform* target) override {
        CameraMode::SetCameraTarget(target);
        Note(Owner().Name() + ".SetCameraTarget");
    }
    void Reset() override { Note(Owner().Name() + ".Reset"); }
    void GameUpdate() override {
        CameraMode::GameUpdate();
        Note(Owner().Name() + ".GameUpdate");
    }
    void FixedStepUpdate() override { Note(Owner().Name() + ".FixedStepUpdate"); }
    // The pose is written here, after the frame's updates, and the manager's blend then works from
    // it. Live() guards against a camera that is gone.
    void PostUpdate() override {
        Note(Owner().Name() + ".PostUpdate");
        if (Camera* cam = camera.Live()) {
            cam->GetTransform().SetPositionAndRotation(place, turn);
            cam->FieldOfView = fov;
        }
    }
};

// An effect that writes down each of its updates.
class RecordingEffect : public CameraEffect {
public:
    void OnUpdate() override { Note("effect"); }
};

// The input preset the manager's input step runs; it can hold the Crouch slot down.
class RecordingInput : public GameInput {
public:
    bool crouch = false;
    InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(InputArray& inputs) override {
        Note("input");
        if (crouch) SetInput(inputs, InputType::Crouch, true);
    }
};

// "GameCamera" holds the camera object (which carries the manager) followed by the modes
// "A" (ThirdPerson), "B" (Fly) and "Empty" (None); "A" is activated at start.
class CameraManagerTest : public testing_support::WorldTest {
protected:
    // Some tests call TearDown and SetUp again inside a loop, so everything a test may have
    // changed must be set afresh here, including the call list.
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
        gCalls = &calls;
        SceneObject& input = world->CreateObject("CameraInput");
        preset = input.AddComponent<RecordingInput>();
        input.AddComponent<InputManager>();
        target = &world->CreateObject("Hero").GetTransform();
        target->SetPosition({0, 0, 10});

        root = &world->CreateObject("GameCamera");
        // The tree stays off while it is built, so the creation hooks wait for Start(). Tests can
        // use the gap to change fields, add modes or remove the target.
        root->SetActive(false);
        SceneObject& cam = Child("Main Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<Camera>();
        // The order of these calls is the order of the children, and so the order in which the
        // manager meets the modes.
        a = Mode("A", Modes::Type::ThirdPerson);
        b = Mode("B", Modes::Type::Fly);
        SceneObject& empty = Child("Empty");
        empty.AddComponent<EmptyConfig>();
        emptyMode = empty.AddComponent<EmptyCameraMode>();
        // The manager is added last but sits on the first child, so on waking it runs before the
        // creation hooks of the mode objects.
        manager = cam.AddComponent<CameraManager>();
        manager->CameraTarget.Reset(target);
        manager->ActivateModeOnStart.Reset(a);
    }
    void TearDown() override {
        // Cleared before the world goes, so that hooks run by the teardown are not noted. The
        // global also must not outlive the fixture, whose member it points to.
        gCalls = nullptr;
        WorldTest::TearDown();
    }
    // Wakes the tree: the manager's creation registers the modes and activates "A".
    void Start() { root->SetActive(true); }

    SceneObject& Child(const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root->GetTransform());
        return o;
    }
    RecordingMode* Mode(const char* name, Modes::Type kind) {
        SceneObject& o = Child(name);
        o.AddComponent<EmptyConfig>();
        RecordingMode* m = o.AddComponent<RecordingMode>();
        // The kind is set after the component was added, which is early enough because the manager
        // reads it only once the tree wakes.
        m->kind = kind;
        return m;
    }

public:
    // Public on purpose: a test's own class derives from this fixture and could not form a pointer
    // such as &CameraManagerTest::a to a protected member, and the free function below takes the
    // fixture too.
    std::vector<std::string> calls;
    SceneObject* root = nullptr;
    Transform* target = nullptr;
    Camera* camera = nullptr;
    RecordingInput* preset = nullptr;
    RecordingMode *a = nullptr, *b = nullptr;
    EmptyCameraMode* emptyMode = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, CreationRegistersEveryModeInChildOrderAndActivatesTheStartMode) {
    Start();
    ASSERT_EQ(CameraManager::Instance(), manager);
    EXPECT_EQ(manager->GetCamera(), camera);
    EXPECT_EQ(manager->cameraModes.size(), 3u);
    EXPECT_EQ(&manager->GetCameraModeByType(Modes::Type::Fly), b);
    EXPECT_EQ(&manager->GetCameraModeByType(Modes::Type::None), emptyMode);
    EXPECT_EQ(manager->GetCurrentCameraMode(), a);
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_FALSE(emptyMode->Owner().ActiveSelf());
    EXPECT_FALSE(manager->transition) << "the first activation blends nothing";
    EXPECT_EQ(a->Target.Get(), target);
    // The mode holds both the target and a copy of its position, and the activation must have
    // filled in the two of them before any frame ran.
    EXPECT_EQ(a->cameraTarget, target->Position());
    EXPECT_EQ(a->camera.Get(), camera);
    // "A" was switched off before its own creation hooks ran; its Init still reads a loaded
    // configuration, which its creation then keeps.
    EXPECT_TRUE(a->configLoadedAtInit);
    // The configuration found early by Init must be the very component on the mode's object, and
    // not a second one.
    EXPECT_EQ(a->Configuration(), a->Owner().GetComponent<EmptyConfig>());
    EXPECT_TRUE(a->Configuration()->Created());
}

// The twin is added after "B", so "B" is met first and keeps the kind. The loser is switched off
// as well, since otherwise it would go on running beside the registered modes.
TEST_F(CameraManagerTest, ASecondModeOfAKindIsLoggedSwitchedOffAndLeftOut) {
    RecordingMode* twin = Mode("Twin", Modes::Type::Fly);
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a second camera mode of kind 'Fly' on 'Twin'"));
    EXPECT_EQ(&manager->GetCameraModeByType(Modes::Type::Fly), b);
    EXPECT_FALSE(twin->Owner().ActiveSelf());
}

TEST_F(CameraManagerTest, AMissingTargetIsReplacedByADummyAfterTheWarning) {
    // Must happen before Start(), because the manager looks at its target when it wakes.
    manager->CameraTarget.Reset();
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("Empty CameraTarget! Creating dummy one..."));
    ASSERT_NE(manager->CameraTarget.Get(), nullptr);
    EXPECT_EQ(manager->CameraTarget->Owner().Name(), "DummyTarget");
    // The mode has to receive the replacement too, not the empty reference the manager began with.
    EXPECT_EQ(a->Target.Get(), manager->CameraTarget.Get());
}

// What each request calls on the modes, and the blend and fast flags it leaves.
TEST_F(CameraManagerTest, SetModeCallsTheModesInOrderAndBlendsOnlyRealSwitches) {
    // The old mode is let go before the new one is touched, and the new mode knows its target
    // before Init and is reset last.
    const std::vector<std::string> newB = {"A.OnDeactivate", "B.SetCameraTarget", "B.Init", "B.OnActivate",
                                           "B.Reset"};
    struct Case {
        const char* name;
        bool switchToBFirst;  // a fast switch to B, one frame earlier, so a blend is running
        RecordingMode* CameraManagerTest::*next;
        bool fast;
        std::vector<std::string> calls;
        bool transition, fastFlag;
    } cases[] = {
        {"the current mode changes nothing, not even the fast flag", false, &CameraManagerTest::a, true, {}, false,
         false},
        {"a switch deactivates the old mode and blends", false, &CameraManagerTest::b, true, newB, true, true},
        {"the current mode mid-blend keeps the blend and its flag", true, &CameraManagerTest::b, false, {}, true,
         true},
        {"a switch mid-blend starts a new blend",
         true,
         &CameraManagerTest::a,
         false,
         {"B.OnDeactivate", "A.SetCameraTarget", "A.Init", "A.OnActivate", "A.Reset"},
         true,
         false},
    };
    // Each case gets a fresh world. The framework's own SetUp and TearDown enclose the loop, so
    // the calls stay paired. SetUp replaces the modes every time, which is why the table holds
    // pointers to members and not the modes themselves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start();
        EXPECT_EQ(calls, (std::vector<std::string>{"A.SetCameraTarget", "A.Init", "A.OnActivate", "A.Reset"}))
            << "the first activation";
        // The pose at (5, 5, 5) is far enough away that one frame cannot finish the blend, so the
        // request below arrives in the middle of it.
        if (c.switchToBFirst) {
            manager->SetMode(b, true);
            b->place = {5, 5, 5};
            Frames(1);
        }
        // Drops the calls of the activation and of the earlier switch, leaving just those of the
        // request under test.
        calls.clear();
        RecordingMode* next = this->*c.next;
        EXPECT_EQ(manager->SetMode(next, c.fast), next);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(manager->transition, c.transition);
        // In the mid-blend case the running blend was started fast and the repeated request says
        // normal; the flag must stay true.
        EXPECT_EQ(manager->FastTranslation, c.fastFlag);
        EXPECT_EQ(manager->GetCurrentCameraMode(), next);
        EXPECT_TRUE(next->Owner().ActiveSelf());
    }
}

TEST_F(CameraManagerTest, ASwitchMidBlendStartsFromThePoseTheCameraShows) {
    Start();
    Frames(1);
    manager->SetMode(b, false);
    b->place = {10, 0, 0};
    Frames(10);
    const Vec3 shown = camera->GetTransform().Position();
    // These bounds make sure the camera is really between the two poses. At either end the next
    // check could not tell the shown pose from a mode's own.
    ASSERT_GT(shown.x, 0.5f);
    ASSERT_LT(shown.x, 9.5f);
    manager->SetMode(a, false);
    EXPECT_EQ(manager->oldModeTransform.pos, shown);
    // The new blend also starts its own clock and speed, so it inherits no elapsed time from the
    // one it interrupts.
    EXPECT_EQ(manager->oldModeTransform.timeout, 0.f);
    EXPECT_EQ(manager->oldModeTransform.speedRatio, 1.f);
}

TEST_F(CameraManagerTest, NoModeMeansNoInputNoStepsAndNoBlend) {
    Start();
    manager->SetMode(b, false);
    // The cast picks the overload that takes a mode, as SetMode also accepts a kind. The blend
    // towards "B" is still running here, so dropping the mode has to end its effects too.
    EXPECT_EQ(manager->SetMode(static_cast<CameraMode*>(nullptr), false), nullptr);
    calls.clear();
    Frames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(b->Owner().ActiveSelf());
}

TEST_F(CameraManagerTest, AnUnregisteredKindThrowsWithItsNameAndDefaultConfigurationIsHarmless) {
    Start();
    try {
        manager->SetMode(Modes::Type::FPS, false);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        // The message is compared letter for letter, so a change to its wording has to be made
        // here as well.
        EXPECT_STREQ(e.what(), "Camera Manager not contains moode for 'FPS' mode type.");
    }
    // The failed request must leave the current mode in place, which means the lookup has to fail
    // before anything is deactivated.
    EXPECT_EQ(manager->GetCurrentCameraMode(), a);

    LogCapture log;
    // Unlike SetMode, this call answers an unregistered kind with one warning and no exception.
    // For a registered kind it works even though that mode is not the current one.
    manager->SetDefaultConfiguration(Modes::Type::FPS, "Aim");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    manager->SetDefaultConfiguration(Modes::Type::Fly, "Glide");
    EXPECT_EQ(b->DefaultConfiguration, "Glide");
}

// One frame: the mode's physics step, then the input and the mode's frame step, then its
// PostUpdate and the blend, which here ends at once (the new mode shows the old pose).
TEST_F(CameraManagerTest, AFrameRunsStepInputFramePostBlendAndEffectsInThatOrder) {
    Start();
    Frames(1);
    manager->RegisterTransitionCallback([] { Note("blend finished"); });
    manager->SetMode(b, false);
    // Giving "B" the pose the camera already has leaves the blend nothing to cover, so its end
    // falls within the single frame under test.
    b->place = camera->GetTransform().Position();
    b->turn = camera->GetTransform().Rotation();
    calls.clear();
    // The expected list has exactly one physics step, which this frame length of 0.02 s provides.
    Frames(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"B.FixedStepUpdate", "input", "B.GameUpdate", "B.PostUpdate",
                                               "blend finished"}));
    EXPECT_FALSE(manager->transition);

    // With an effect manager, its playing effects act after the blend.
    auto* effects = camera->Owner().AddComponent<EffectManager>();
    auto* effect = effects->Create<RecordingEffect>();
    // Looping keeps the effect playing, so it cannot run out before the frame that should update
    // it.
    effect->Loop = true;
    effect->Play();
    manager->SetMode(a, false);
    a->place = camera->GetTransform().Position();
    a->turn = camera->GetTransform().Rotation();
    calls.clear();
    Frames(1, 0.02f);
    // The callback was registered once, before the first switch, yet it is heard again here: a
    // registration lasts beyond one blend.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.FixedStepUpdate", "input", "A.GameUpdate", "A.PostUpdate",
                                               "blend finished", "effect"}));
    EXPECT_EQ(effect->camera.Get(), camera);
}

// Seconds until the blend reports its end, for a switch that moves the camera by 10 and
// turns it by 90 degrees.
float SettlingTime(CameraManagerTest& t, CameraManager& manager, RecordingMode& to, bool fast, float fps) {
    (void)t;
    // The pose is set before the switch, so the first frame of the blend already heads for the
    // right place.
    to.place = {10, 0, 0};
    to.turn = Quaternion::Euler(0, 90, 0);
    manager.SetMode(&to, fast);
    float elapsed = 0.f;
    // The cap of 5 s keeps a blend that never ends from hanging the test; the returned time then
    // fails the caller's upper bound.
    while (manager.transition && elapsed < 5.f) {
        World::Current().Frame(1.f / fps);
        // Time is counted in whole frames, so the result can overshoot the true end by up to one
        // frame, about 0.033 s at 30 fps.
        elapsed += 1.f / fps;
    }
    return elapsed;
}

TEST_F(CameraManagerTest, TheBlendSettlesInAboutItsTimeAtEveryFrameRate) {
    for (float fps : {30.f, 60.f, 144.f}) {
        for (bool fast : {false, true}) {
            SCOPED_TRACE(std::to_string(int(fps)) + " fps, " + (fast ? "fast" : "normal"));
            TearDown();
            SetUp();
            Start();
            Frames(1, 1.f / fps);
            const float limit = fast ? 0.5f : 1.0f;
            const float took = SettlingTime(*this, *manager, *b, fast, fps);
            // A normal blend must take between 0.5 and 1.1 s, a fast one between 0.25 and 0.6 s.
            // The lower bound catches a jump, and the extra 0.1 s leaves room for the last frame.
            EXPECT_GT(took, limit * 0.5f);
            EXPECT_LT(took, limit + 0.1f);
            EXPECT_NEAR(camera->GetTransform().Position().x, 10.f, 0.05f);
        }
    }
}

TEST_F(CameraManagerTest, WhilePausedTheModeDoesNotPlaceTheCameraAndTheBlendStands) {
    Start();
    Frames(1);
    manager->SetMode(b, false);
    b->place = {10, 0, 0};
    // Five frames start the blend without finishing it, so there is a half-way pose and a timer
    // value to freeze.
    Frames(5);
    const Vec3 before = camera->GetTransform().Position();
    const float timeout = manager->oldModeTransform.timeout;
    world->GetClock().timeScale = 0.f;
    calls.clear();
    Frames(30);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.PostUpdate"), 0);
    // The mode's frame step still runs in each of the 30 paused frames; what stops is PostUpdate,
    // the call that places the camera.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.GameUpdate"), 30);
    EXPECT_TRUE(manager->transition) << "a blend does not end while paused";
    EXPECT_EQ(manager->oldModeTransform.timeout, timeout);
    // The blend step still writes its (unchanged) pose over the camera each frame.
    EXPECT_EQ(camera->GetTransform().Position(), before);

    world->GetClock().timeScale = 1.f;
    Frames(1);
    const Vec3 after = camera->GetTransform().Position();
    // Bounded on both sides: the camera must move again, but it must not make up for the paused
    // frames by jumping close to 10.
    EXPECT_GT(after.x, before.x);
    EXPECT_LT(after.x, 9.f) << "the blend goes on from where it stood";
}

TEST_F(CameraManagerTest, ATimeLimitOfZeroOrLessIsLoggedAndTheBlendStaysANumber) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for zero or less would let it through.
    for (float timeMax : {0.f, -1.f, std::nanf("")}) {
        SCOPED_TRACE(timeMax);
        TearDown();
        SetUp();
        Start();
        Frames(1);
        // The normal limit is the one that counts here, since the switch below is not a fast one.
        manager->NormalTransitionTimeMax = timeMax;
        LogCapture log;
        manager->SetMode(b, false);
        b->place = {10, 0, 0};
        Frames(60);
        size_t reported = 0;
        // Adds one for each log line that mentions the time, so a report repeated in every one of
        // the 60 frames would show up as a larger number.
        for (const LogLine& l : log.Lines()) reported += l.text.find("transition time") != std::string::npos;
        EXPECT_EQ(reported, 1u);
        const Vec3 p = camera->GetTransform().Position();
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
        EXPECT_FALSE(manager->transition);
        // A bad limit must still bring the camera to the new mode's place, not leave it at the old
        // one.
        EXPECT_NEAR(p.x, 10.f, 1e-3f);
    }
}

TEST_F(CameraManagerTest, TheHeadPointIsTheCollisionsOffsetOrTheCrouchHeight) {
    root->GetTransform();
    SceneObject& collisionObject = world->CreateObject("Collision");
    // The collision pair is placed before Start(), so it already exists when the mode looks for
    // it.
    collisionObject.AddComponent<CollisionConfig>();
    collisionObject.AddComponent<CameraCollision>();
    Start();
    Frames(1);
    // The target stands at height 0, so the head's y is the offset itself, and z stays at the
    // target's 10.
    EXPECT_NEAR(a->GetTargetHeadPos().y, 1.6f, 1e-5f);
    EXPECT_EQ(a->GetTargetHeadPos().z, 10.f);
    // The flag travels through the preset's next input step, so a frame has to pass before the
    // mode sees the crouch.
    preset->crouch = true;
    Frames(1);
    EXPECT_NEAR(a->GetTargetHeadPos().y, 1.2f, 1e-5f);
}

TEST_F(CameraManagerTest, WithoutCameraCollisionTheModeWarnsOnceAndKeepsTheDefaultHead) {
    // The fixture builds no CameraCollision, so this is the plain setup. The capture starts before
    // Start() to catch a warning given during the activation.
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("has no CameraCollision"));
    EXPECT_NEAR(a->GetTargetHeadPos().y, CameraMode::DefaultHeadOffset, 1e-5f);
}

TEST_F(CameraManagerTest, APointJustOutsideTheViewStillCountsAsInIt) {
    Start();
    // The camera at the origin looking along +z: the near plane stands at NearClipPlane.
    camera->GetTransform().SetPositionAndRotation({0, 0, 0}, Quaternion::Identity);
    const float nearPlane = camera->NearClipPlane;
    EXPECT_TRUE(manager->IsInCameraFrustrum({0, 0, 5}));
    // The margin is bracketed from both sides: 0.04 in front of the near plane still counts as
    // visible, 0.09 no longer does.
    EXPECT_TRUE(manager->IsInCameraFrustrum({0, 0, nearPlane - 0.04f}));
    EXPECT_FALSE(manager->IsInCameraFrustrum({0, 0, nearPlane - 0.09f}));
}

TEST_F(CameraManagerTest, TheEmptyModeTurnsTheCameraToItsTargetAndBlendsItsConfiguration) {
    // Takes the place of "A" as the start mode, so no blend lies between the camera and what the
    // empty mode does with it.
    manager->ActivateModeOnStart.Reset(emptyMode);
    Start();
    Frames(1);
    EXPECT_EQ(manager->GetCurrentCameraMode(), emptyMode);
    const Vec3 toTarget = glm::normalize(target->Position() - camera->GetTransform().Position());
    // Both vectors have length 1, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), toTarget), 1.f, 1e-4f);
    ASSERT_NE(emptyMode->Configuration(), nullptr);
    EXPECT_EQ(emptyMode->Configuration()->GetCurrentMode(), "Default");
    EXPECT_FALSE(camera->Orthographic) << "the configuration's \"Orthographic\" holds";
}

TEST_F(CameraManagerTest, OrthographicViewTakesHalfTheDistanceAndGivesItBack) {
    Start();
    camera->GetTransform().SetPositionAndRotation({0, 0, 0}, Quaternion::Identity);
    a->cameraTarget = {0, 0, 8};
    // In perspective the factor grows with the logarithm: at distance 8 it is 8 / (ln 8 + 1),
    // about 2.6.
    EXPECT_NEAR(a->GetZoomFactor(), 8.f / (std::log(8.f) + 1.f), 1e-5f);
    a->EnableOrthoCamera(true);
    EXPECT_TRUE(a->IsOrthoCamera());
    // Half of the distance 8. While the view is orthographic, this size is also the zoom factor.
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 4.f);
    EXPECT_FLOAT_EQ(a->GetZoomFactor(), 4.f);
    camera->OrthographicSize = 3.f;
    a->EnableOrthoCamera(false);
    EXPECT_FALSE(a->IsOrthoCamera());
    // Going back turns the size into a distance again: 3 * 2 = 6, so the camera stands 6 before
    // the target at z = 8, which is z = 2. A zoom made in the orthographic view is thus kept.
    EXPECT_NEAR(camera->GetTransform().Position().z, 2.f, 1e-5f);
    a->cameraTarget = camera->GetTransform().Position() + Vec3(0, 0, 0.5f);
    // For 0.5 the logarithm is negative and the formula would give about 1.63, more than at
    // distance 1. Both rules give 1 at distance 1, so the change between them has no jump.
    EXPECT_FLOAT_EQ(a->GetZoomFactor(), 0.5f) << "up to 1 the distance itself";
}

// Hooks may switch modes or destroy anything: a mode that switches away in its OnActivate,
// and one destroyed while current.
TEST_F(CameraManagerTest, ModesThatSwitchOrVanishInTheirHooksLeaveTheManagerSound) {
    Start();
    class Switcher : public RecordingMode {
    public:
        CameraManager* manager = nullptr;
        CameraMode* to = nullptr;
        // Starts a second switch while the manager is still inside the first one.
        void OnActivate() override { manager->SetMode(to, false); }
    };
    SceneObject& s = world->CreateObject("S");
    auto* switcher = s.AddComponent<Switcher>();
    switcher->kind = Modes::Type::Debug;
    switcher->manager = manager;
    switcher->to = b;
    // Registered by hand because the object lies outside the camera root and is made after the
    // manager collected its modes.
    manager->RegisterMode(*switcher);
    calls.clear();
    // The result is the mode that ended up current, not the one that was asked for.
    EXPECT_EQ(manager->SetMode(switcher, false), b);
    EXPECT_EQ(manager->GetCurrentCameraMode(), b);
    // Once the inner switch has taken over, the outer one must not go on to reset a mode that is
    // no longer current.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "S.Reset"), 0);

    // Destroys the current mode at once, between frames and without any switch, so the manager has
    // to notice by itself that its reference is dead.
    world->DestroyImmediate(&b->Owner());
    Frames(3);
    EXPECT_EQ(manager->GetCurrentCameraMode(), nullptr);
    // A later switch must work although there is no old mode left to deactivate.
    EXPECT_EQ(manager->SetMode(a, false), a);
}

}  // namespace

namespace {

// The manager and its modes as a scene file sets them: the manager's object comes first, so
// the mode objects are switched off before their own creation hooks ran.
using CameraManagerContentTest = testing_support::WorldTest;

TEST_F(CameraManagerContentTest, ASceneFileSetsTheManagerTheModesAndTheMarkers) {
    // The start mode is given by its path and the target by its name, and the kinds in
    // NeededCameraMods by their names. The Collision object is there so that the mode finds a
    // CameraCollision and logs no warning.
    testing_support::WriteFile(contentDir, "Scenes/Cameras.json", R"({"objects":[
      {"name":"Hero","position":[0,0,10]},
      {"name":"GameCamera","children":[
        {"name":"Collision","components":[{"type":"CollisionConfig"},{"type":"CameraCollision"}]},
        {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"},
          {"type":"CameraManager","fields":{"NormalTransitionSpeed":0.3,"FastTransitionTimeMax":0.4,
            "ActivateModeOnStart":"GameCamera/Empty","CameraTarget":"Hero"}}]},
        {"name":"Empty","components":[{"type":"EmptyConfig"},{"type":"EmptyCameraMode",
          "fields":{"DefaultConfiguration":"Calm"}}]}]},
      {"name":"Rail","components":[{"type":"BoxCollider"},
        {"type":"IgnoreCollision","fields":{"NeededCameraMods":["None","FPS"]}}]},
      {"name":"Fence","components":[{"type":"BoxCollider"},
        {"type":"IgnoreCollision","fields":{"NeededCameraMods":["FPS"]}}]}]})");
    LogCapture log;
    ASSERT_NE(SceneLibrary::Of(*world).LoadNow("Cameras"), nullptr);
    // Checked straight after loading, so a mistake in the scene text shows up here and not as a
    // puzzling failure further down.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    CameraManager* manager = CameraManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->NormalTransitionSpeed, 0.3f);
    EXPECT_FLOAT_EQ(manager->FastTransitionTimeMax, 0.4f);
    EXPECT_EQ(manager->CameraTarget.Get(), &world->Find("Hero")->GetTransform());
    auto* empty = dynamic_cast<EmptyCameraMode*>(manager->GetCurrentCameraMode());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->DefaultConfiguration, "Calm");
    ASSERT_NE(empty->Configuration(), nullptr);
    // The field keeps "Calm" as written, yet the configuration's current mode remains "Default".
    EXPECT_EQ(empty->Configuration()->GetCurrentMode(), "Default");
    EXPECT_TRUE(empty->Configuration()->IsBool("Orthographic"));

    const auto* rail = world->Find("Rail")->GetComponent<IgnoreCollision>();
    const auto* fence = world->Find("Fence")->GetComponent<IgnoreCollision>();
    EXPECT_EQ(rail->NeededCameraMods, (std::vector<Modes::Type>{Modes::Type::None, Modes::Type::FPS}));
    // The current mode is the empty one, of kind None. "Rail" lists None among its kinds and so
    // takes effect, while "Fence" lists just FPS and does not.
    EXPECT_TRUE(rail->IsWorkingForCurrentCamera());
    EXPECT_FALSE(fence->IsWorkingForCurrentCamera());
    Frames(3);
    // Stricter than the check after loading: warnings from the loading, the activation or the
    // three frames fail here too, each with its text.
    for (const LogLine& l : log.Lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
}

}  // namespace
