/*
 * Checks the run-time side of a configuration: switching modes, blending numbers over time, and
 * editing, adding and deleting sets. SetCameraMode makes a mode current at once; frames then move
 * the current numbers from where they stood at the switch to the new set, while flags, texts and
 * selections are read from the new set directly. Getters with a key alone give these current
 * values, those with a mode and a key give the stored record. Expected values are computed with a
 * local copy of the easing curve, so tests can compare any moment of a blend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/config/ThirdPersonConfig.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

class ConfigTest : public testing_support::WorldTest {
protected:
    // The base set-up comes first, as the world it provides is used on the next line.
    void SetUp() override {
        WorldTest::SetUp();
        config = world->CreateObject("Camera").AddComponent<ThirdPersonConfig>();
    }
    ThirdPersonConfig* config = nullptr;
};

// The expected easing weight for a time share from 0 to 1. It maps 0 to 0, 1 to 1 and 0.5 to
// 0.625, so a blend is past its middle at half time.
float Eased(float t) { return t + t * t - t * t * t; }

TEST_F(ConfigTest, FreshConfigurationIsDefault) {
    EXPECT_EQ(config->GetCurrentMode(), "Default");
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 60.0f);
    EXPECT_FLOAT_EQ(config->GetFloatMin("FOV"), 20.0f);
    EXPECT_FLOAT_EQ(config->GetFloatMax("FOV"), 100.0f);
    EXPECT_FALSE(config->GetBool("Orthographic"));
}

// The "Default" to "Aim" switch (FOV 60 to 40 over 0.25 s) frame by frame.
TEST_F(ConfigTest, SwitchBlendsOverAQuarterSecondAtEveryFrameRate) {
    // At 30 fps the blend takes 7.5 frames, so its end falls inside a frame and the share has to
    // be clamped to 1.
    for (float fps : {24.0f, 30.0f, 60.0f, 144.0f}) {
        // Goes back to "Default" for the next rate; with "Aim" still current, SetCameraMode would
        // return false.
        config->LoadDefault();
        ASSERT_TRUE(config->SetCameraMode("Aim"));
        const float dt = 1.0f / fps;
        float elapsed = 0, previous = 60;
        // Runs past the 0.25 s, so that the end of the blend and the frames after it are checked
        // too.
        while (elapsed < 0.3f) {
            world->Frame(dt);
            elapsed += dt;
            const float w = Eased(std::fmin(elapsed / 0.25f, 1.0f));
            const float fov = config->GetFloat("FOV");
            EXPECT_NEAR(fov, 60 * (1 - w) + 40 * w, 1e-3f) << fps << " fps at " << elapsed;
            // FOV falls from 60 to 40 and may not jump back on the way.
            EXPECT_LE(fov, previous);
            EXPECT_NEAR(config->GetFloat("FollowCoef"), 1 - w, 1e-4f);
            previous = fov;
        }
        EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 40.0f) << fps << " fps";
    }
}

TEST_F(ConfigTest, HalfWayIsTheEasedMidpoint) {
    config->SetCameraMode("Aim");
    Frames(4, 0.03125f);  // 0.125 s
    // This is the linear share, 0.125 / 0.25, not the eased weight. The weight is 0.625, which
    // gives FOV 60 - 20 * 0.625 = 47.5.
    EXPECT_FLOAT_EQ(config->GetTransitionTime("Aim"), 0.5f);
    EXPECT_NEAR(config->GetFloat("FOV"), 47.5f, 1e-4f);
    Frames(4, 0.03125f);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 40.0f);
}

// The way back starts at 47.5 and takes the full time again. One frame is a share of 0.03125 /
// 0.25 = 0.125, eased to about 0.139, so FOV is about 49.2. Starting from 40 would make the value
// jump.
TEST_F(ConfigTest, SwitchingBackMidBlendStartsFromTheShownValue) {
    config->SetCameraMode("Aim");
    Frames(4, 0.03125f);
    ASSERT_TRUE(config->SetCameraMode("Default"));
    Frames(1, 0.03125f);
    const float w = Eased(0.125f);
    EXPECT_NEAR(config->GetFloat("FOV"), 47.5f * (1 - w) + 60 * w, 1e-4f);
}

// Both refusals return false and leave the running blend alone, including its progress of 0.5.
TEST_F(ConfigTest, SwitchToTheCurrentOrAnUnknownNameChangesNothing) {
    config->SetCameraMode("Aim");
    Frames(4, 0.03125f);
    EXPECT_FALSE(config->SetCameraMode("Aim"));
    EXPECT_FALSE(config->SetCameraMode("NoSuchMode"));
    EXPECT_EQ(config->GetCurrentMode(), "Aim");
    EXPECT_FLOAT_EQ(config->GetTransitionTime("Aim"), 0.5f);  // not restarted
}

// A flag has no value in between, so it is read from the new configuration before a frame has run.
TEST_F(ConfigTest, FlagsFollowTheNewConfigurationAtOnce) {
    config->SetBool("Aim", "Orthographic", true);
    config->SetCameraMode("Aim");
    EXPECT_TRUE(config->GetBool("Orthographic"));
    EXPECT_FLOAT_EQ(config->GetFloatMin("FOV"), 20.0f);
}

// With no time step and no duration, a plain division would be 0 / 0. The NaN check covers that,
// and progress has to read 1.
TEST_F(ConfigTest, ZeroTransitionSwitchesAtOnceEvenWhilePaused) {
    config->Transitions.Put("Aim", 0.0f);
    Time::SetTimeScale(0.0f);
    config->SetCameraMode("Aim");
    Frames(1);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 40.0f);
    EXPECT_FALSE(std::isnan(config->GetFloat("Distance")));
    EXPECT_FLOAT_EQ(config->GetTransitionTime("Aim"), 1.0f);
}

// The blend follows scaled time, so at scale zero five frames leave FOV at its starting value.
TEST_F(ConfigTest, PausedBlendDoesNotAdvance) {
    config->SetCameraMode("Aim");
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 60.0f);
}

// A second step in the same frame must have no effect. One frame is 0.03125 / 0.25 = 0.125;
// counted twice it would be 0.25.
TEST_F(ConfigTest, BlendAdvancesOncePerFrameHoweverOftenItIsCalled) {
    config->SetCameraMode("Aim");
    world->Frame(0.03125f);
    config->BlendStep();  // the camera mode's call in the same frame
    EXPECT_FLOAT_EQ(config->GetTransitionTime("Aim"), 0.125f);
}

// A setter writes to the stored set, and the current numbers are refreshed from it in the next
// frame. That is why the getter with the key alone still gives 60 right after the call.
TEST_F(ConfigTest, SettersShowInTheCurrentValuesOnTheNextFrame) {
    Frames(20);  // the blend that started at creation has ended
    config->SetFloat("Default", "FOV", 75.0f);
    config->SetVector3("Default", "TargetOffset", {0, 1, 0});
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 60.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 75.0f);
    EXPECT_FLOAT_EQ(config->GetFloatMax("FOV"), 100.0f);  // limits stay
    EXPECT_EQ(config->GetVector3("TargetOffset"), Vec3(0, 1, 0));
    EXPECT_EQ(config->GetVector3("Default", "TargetOffset"), Vec3(0, 1, 0));
}

// The start is reported once, progress once per frame while the blend runs. Steps of 0.05 s give
// 0.2, 0.4, 0.6 and 0.8; the frame that reaches 1 and the five after it report nothing.
TEST_F(ConfigTest, CallbacksReportTheSwitchAndItsProgress) {
    std::vector<std::string> starts;
    std::vector<float> progress;
    // The callbacks hold references to local vectors, so they must not be called once this test
    // body has ended.
    config->TransitionStartCallback.Add([&](const std::string& a, const std::string& b) { starts.push_back(a + ">" + b); });
    config->TransitCallback.Add([&](const std::string& mode, float t) {
        EXPECT_EQ(mode, "Aim");
        progress.push_back(t);
    });
    config->SetCameraMode("Aim");
    Frames(10, 0.05f);
    EXPECT_EQ(starts, std::vector<std::string>{"Default>Aim"});
    EXPECT_EQ(progress.size(), 4u);  // 0.2 to 0.8; none at 1
}

// A failed lookup answers -1 for numbers, zero for vectors, false for flags and no value for
// texts. None of these stops the caller.
TEST_F(ConfigTest, MissingLookupsAnswerTheDefaultAndAreLoggedOnce) {
    LogCapture log;
    EXPECT_FLOAT_EQ(config->GetFloat("Nope"), -1.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("Nope"), -1.0f);
    // Counted before other names are looked up, since those add warnings of their own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("\"Nope\""));
    EXPECT_FLOAT_EQ(config->GetFloat("NoMode", "FOV"), -1.0f);
    EXPECT_FLOAT_EQ(config->GetFloatMin("NoMode", "FOV"), -1.0f);
    EXPECT_EQ(config->GetVector2("NoMode", "DeadZone"), Vec2(0.0f));
    EXPECT_EQ(config->GetString("Default", "Nope"), std::nullopt);
    EXPECT_FALSE(config->GetBool("Default", "FOV"));  // a range, not a flag
    EXPECT_TRUE(log.Contains("\"NoMode\""));
    EXPECT_TRUE(log.Contains("is a Range"));
    config->SetFloat("NoMode", "FOV", 10);  // nothing to write
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "FOV"), 60.0f);
}

// Fails if the blend keeps pointers into the sets: putting a new record destroys the old one, and
// adding sets moves the existing ones. The records have to be looked up again.
TEST_F(ConfigTest, TheBlendReadsRecordsReplacedAndSetsAddedMidWay) {
    ASSERT_TRUE(config->SetCameraMode("Aim"));
    world->Frame(0.1f);
    EXPECT_NEAR(config->GetFloat("FOV"), 60 * (1 - Eased(0.4f)) + 40 * Eased(0.4f), 1e-3f);
    // The sets move in memory when one is added, and the record the blend heads for is replaced.
    for (int i = 0; i < 8; ++i) config->AddMode("Extra" + std::to_string(i));
    config->Params.Find("Aim")->Put("FOV", std::make_unique<Config::RangeParam>(20.f, 10.f, 100.f));
    world->Frame(0.05f);
    // The share 0.15 / 0.25 = 0.6 is eased to 0.744. The blend runs from 60 to the new target 20,
    // so FOV is 60 - 40 * 0.744 = 30.24.
    const float w = Eased(0.6f);
    EXPECT_NEAR(config->GetFloat("FOV"), 60 * (1 - w) + 20 * w, 1e-3f);  // from where it stood at the switch
    world->Frame(0.2f);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 20.f);
}

// A kept key reads what the name reads through every change: the blend, a switch, a record
// replaced, sets moved in memory by an added one, the current one deleted, another configuration.
TEST_F(ConfigTest, KeptKeysReadWhatTheNamesRead) {
    // Reused through the whole test and later with a second component, so whatever a key remembers
    // has to stay right after each change.
    const ConfigKey fov{"FOV"}, offset{"TargetOffset"}, ortho{"Orthographic"}, missing{"Nope"};
    // Compares for exact equality, as both forms should read the same value; `when` names the step
    // in a failure message.
    auto same = [&](const char* when) {
        EXPECT_EQ(config->GetFloat(fov), config->GetFloat("FOV")) << when;
        EXPECT_EQ(config->GetVector3(offset), config->GetVector3("TargetOffset")) << when;
        EXPECT_EQ(config->GetBool(ortho), config->GetBool("Orthographic")) << when;
    };
    same("fresh");
    config->SetBool("Aim", "Orthographic", true);
    config->SetCameraMode("Aim");
    world->Frame(0.1f);
    same("half way to Aim");
    EXPECT_TRUE(config->GetBool(ortho));
    config->Params.Find("Aim")->Put("FOV", std::make_unique<Config::RangeParam>(20.f, 10.f, 100.f));
    for (int i = 0; i < 8; ++i) config->AddMode("Extra" + std::to_string(i));
    world->Frame(0.3f);
    same("a record replaced and sets added");
    EXPECT_FLOAT_EQ(config->GetFloat(fov), 20.f);
    // Deleting the current configuration makes "Default" current again, and its flag was never
    // changed.
    config->DeleteMode("Aim");
    world->Frame(0.3f);
    same("Aim deleted");
    EXPECT_FALSE(config->GetBool(ortho));

    auto* other = world->CreateObject("Other").AddComponent<ThirdPersonConfig>();
    other->SetFloat("Default", "FOV", 90.f);
    world->Frame(0.3f);
    // The same key is read on two components in turn; a position or value remembered from one must
    // not answer for the other.
    EXPECT_FLOAT_EQ(other->GetFloat(fov), 90.f);
    EXPECT_FLOAT_EQ(config->GetFloat(fov), 60.f);

    // Starts after the other lookups, so the one warning counted belongs to "Nope", although it is
    // read twice.
    LogCapture log;
    EXPECT_FLOAT_EQ(config->GetFloat(missing), -1.0f);
    EXPECT_FLOAT_EQ(config->GetFloat(missing), -1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// A new configuration is a copy of "Default" with the standard time. Deleting it removes the set
// and its time together.
TEST_F(ConfigTest, AddAndDeleteConfigurations) {
    config->AddMode("Cinematic");
    EXPECT_FLOAT_EQ(config->GetFloat("Cinematic", "FOV"), 60.0f);
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Cinematic"), 0.25f);
    config->SetFloat("Cinematic", "FOV", 30);
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "FOV"), 60.0f);  // a copy, not shared

    LogCapture log;
    // Adding a name that is taken logs an error.
    config->AddMode("Aim");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "exists already"));

    // Set to a value other than 0, so that the reset done by DeleteMode can be seen.
    config->ModeIndex = 3;
    config->SetCameraMode("Cinematic");
    config->DeleteMode("Cinematic");
    EXPECT_FALSE(config->Params.Contains("Cinematic"));
    EXPECT_FALSE(config->Transitions.Contains("Cinematic"));
    EXPECT_EQ(config->ModeIndex, 0);
    EXPECT_EQ(config->GetCurrentMode(), "Default");
    // "Default" can't be deleted, since it is what the component falls back to.
    config->DeleteMode("Default");
    EXPECT_TRUE(config->Params.Contains("Default"));
}

// A second fixture, because ThirdPersonConfig has no text or selection keys and CollisionConfig
// has both.
class CollisionConfigTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        config = world->CreateObject("Collision").AddComponent<CollisionConfig>();
    }
    CollisionConfig* config = nullptr;
};

// A selection can be set by option name or by index. An unknown name or an index outside 0 to 2
// leaves the previous choice in place. Unlike numbers, the change shows without a frame.
TEST_F(CollisionConfigTest, SelectionsByIndexAndByOption) {
    EXPECT_EQ(config->GetSelection("CollisionAlgorithm"), "Simple");
    config->SetSelection("Default", "CollisionAlgorithm", "Spherical");
    EXPECT_EQ(config->GetSelection("CollisionAlgorithm"), "Spherical");
    config->SetSelection("Default", "CollisionAlgorithm", "Cubic");  // not an option
    EXPECT_EQ(config->GetSelection("CollisionAlgorithm"), "Spherical");

    LogCapture log;
    config->SetSelection("Default", "CollisionAlgorithm", 3);
    EXPECT_EQ(config->GetSelection("Default", "CollisionAlgorithm"), "Spherical");
    EXPECT_TRUE(log.Contains("outside the options"));
    config->SetSelection("Default", "CollisionAlgorithm", 2);
    EXPECT_EQ(config->GetSelection("CollisionAlgorithm"), "Volumetric");
}

// Texts and selections belong to the configuration and switch with it at once, with no frame run.
TEST_F(CollisionConfigTest, TextsAndSelectionsSwitchWithTheConfiguration) {
    config->SetString("Transformer", "IgnoreCollisionTag", "Robot");
    config->SetSelection("Transformer", "CollisionAlgorithm", 1);
    config->SetCameraMode("Transformer");
    EXPECT_EQ(config->GetString("IgnoreCollisionTag"), "Robot");
    EXPECT_EQ(config->GetSelection("CollisionAlgorithm"), "Spherical");
    // Passing no value clears the text, and the getter then returns an empty optional.
    config->SetString("Transformer", "IgnoreCollisionTag", std::nullopt);
    EXPECT_EQ(config->GetString("IgnoreCollisionTag"), std::nullopt);
}

}  // namespace
