/*
 * Checks a camera zone that acts when a marked collider enters and may undo its action on exit or
 * after a time. The fixture builds a camera manager with two modes, the dead camera being current,
 * and each test sets up the one zone, calls its enter and exit handlers directly, and runs frames
 * where time matters. Results are read from the dead camera's configuration, the effect component
 * or a message counter. The zone remembers the collider that set it off and the old value, so
 * exits by other colliders leave the change in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/modes/DeadCameraMode.h"
#include "game/camera/config/DeadConfig.h"
#include "game/camera/modes/LookAtCameraMode.h"
#include "game/camera/config/LookAtConfig.h"
#include "game/camera/effects/CameraEffectKinds.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/events/CameraEvent.h"
#include "game/camera/events/CameraTrigger.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Counts the messages a zone sends.
class MessageCounter : public Component {
public:
    int entered = 0, left = 0;
    void Entered() { ++entered; }
    void Left() { ++left; }
    template <class V>
    static void DescribeFields(V& v) {
        // The zone addresses methods by text, so these names must match the strings a test puts in
        // StringParam0 and StringParam1.
        v.Method("Entered", &MessageCounter::Entered);
        v.Method("Left", &MessageCounter::Left);
    }
};

// The camera manager with the dead camera (current) and the look-at camera, an effect
// manager, a zone, the hero's marked collider and an unmarked one. Entering and leaving are
// told to the zone directly, as the physics would.
class CameraEventTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& hero = world->CreateObject("Hero");
        carrier = hero.AddComponent<SphereCollider>();
        hero.AddComponent<CameraTrigger>();
        SceneObject& other = world->CreateObject("Ball");
        stranger = other.AddComponent<SphereCollider>();
        SceneObject& second = world->CreateObject("Second hero");
        secondCarrier = second.AddComponent<SphereCollider>();
        second.AddComponent<CameraTrigger>();

        SceneObject& root = world->CreateObject("GameCamera");
        // The hierarchy is put together while inactive, so nothing in it starts half built. The
        // manager's target and starting mode must be set before the root is switched on, since it
        // needs them when it starts.
        root.SetActive(false);
        SceneObject& cam = Child(root, "Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        effects = cam.AddComponent<EffectManager>();
        SceneObject& dead = Child(root, "Dead");
        deadConfig = dead.AddComponent<DeadConfig>();
        deadMode = dead.AddComponent<DeadCameraMode>();
        SceneObject& look = Child(root, "LookAt");
        look.AddComponent<LookAtConfig>();
        look.AddComponent<LookAtCameraMode>();
        manager = cam.AddComponent<CameraManager>();
        manager->CameraTarget.Reset(&hero.GetTransform());
        manager->ActivateModeOnStart.Reset(deadMode);
        root.SetActive(true);
        deadConfig->AddMode("Close");
        // Differs from the distance of 2 in "Default", so the two configurations can be told
        // apart.
        deadConfig->SetFloat("Close", "Distance", 1.f);

        zone = world->CreateObject("Zone").AddComponent<CameraEvent>();
        // Lets the manager make the dead camera current before any test enters the zone.
        Frames(1);
    }
    SceneObject& Child(SceneObject& root, const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform());
        return o;
    }
    // Sets the zone to move the distance from its default 2 to 6, at once or over one second, and
    // back on exit. Tests that need another way of restoring change the flags afterwards.
    void DistanceZone(bool smooth) {
        zone->Type = EventType::ConfigParam;
        zone->StringParam0 = "Distance";
        zone->ConfigParamValueType = Config::ConfigValue::Range;
        zone->ConfigParamFloat = 6.f;
        zone->SmoothFloatParams = smooth;
        zone->SmoothTimeout = 1.f;
        zone->RestoreOnExit = true;
    }
    // Reads the dead camera's "Default" configuration by name, whichever camera mode is current,
    // so it still shows the zone's work after a mode change.
    float Distance() { return deadConfig->GetFloat("Default", "Distance"); }

    Collider* carrier = nullptr;
    Collider* stranger = nullptr;
    Collider* secondCarrier = nullptr;
    EffectManager* effects = nullptr;
    DeadConfig* deadConfig = nullptr;
    DeadCameraMode* deadMode = nullptr;
    CameraManager* manager = nullptr;
    CameraEvent* zone = nullptr;
};

TEST_F(CameraEventTest, RangeParameterMovesSmoothlyInAndBackOut) {
    DistanceZone(true);
    ASSERT_FLOAT_EQ(Distance(), 2.f);
    zone->OnTriggerBegin(*carrier);
    Frames(15, 1.f / 60.f);  // 0.25 s
    // A quarter of the way through the second the eased share is 3 * 0.25^2 - 2 * 0.25^3 =
    // 0.15625, so the distance is 2.625, where a linear move would give 3.
    EXPECT_NEAR(Distance(), 2.f + 0.15625f * 4.f, 1e-3f);
    Frames(46, 1.f / 60.f);  // past 1 s: the tween is done and removed
    EXPECT_FLOAT_EQ(Distance(), 6.f);
    EXPECT_TRUE(zone->tweens.empty());

    // The way back takes the same second and the same curve, so after 0.25 s the distance is
    // 5.375.
    zone->OnTriggerEnd(*carrier);
    Frames(15, 1.f / 60.f);
    EXPECT_NEAR(Distance(), 6.f - 0.15625f * 4.f, 1e-3f);
    Frames(46, 1.f / 60.f);
    EXPECT_FLOAT_EQ(Distance(), 2.f);
}

TEST_F(CameraEventTest, ValuesWithoutSmoothingChangeAtOnceAndComeBack) {
    zone->Type = EventType::ConfigParam;
    zone->StringParam0 = "TargetOffset";
    zone->ConfigParamValueType = Config::ConfigValue::Vector3;
    zone->ConfigParamVector3 = {1, 2, 3};
    zone->RestoreOnExit = true;
    // No frame runs between entry and the check, so the value must change within this call.
    zone->OnTriggerBegin(*carrier);
    EXPECT_EQ(deadConfig->GetVector3("Default", "TargetOffset"), Vec3(1, 2, 3));
    zone->OnTriggerEnd(*stranger);  // not the carrier: nothing comes back
    EXPECT_EQ(deadConfig->GetVector3("Default", "TargetOffset"), Vec3(1, 2, 3));
    zone->OnTriggerEnd(*carrier);
    EXPECT_EQ(deadConfig->GetVector3("Default", "TargetOffset"), Vec3(0.f));

    // The same zone is used again with another type of value: the carrier's exit has freed it, and
    // the old value is remembered afresh on the next entry.
    zone->StringParam0 = "Collision";
    zone->ConfigParamValueType = Config::ConfigValue::Bool;
    zone->ConfigParamBool = false;
    zone->OnTriggerBegin(*carrier);
    EXPECT_FALSE(deadConfig->GetBool("Default", "Collision"));
    zone->OnTriggerEnd(*carrier);
    EXPECT_TRUE(deadConfig->GetBool("Default", "Collision"));
}

TEST_F(CameraEventTest, TimedRestoreUndoesTheChangeWithTheCarrierInside) {
    DistanceZone(false);
    // Switched off again so that only the countdown can bring the old distance back.
    zone->RestoreOnExit = false;
    zone->RestoreOnTimeout = true;
    zone->RestoreTimeout = 3.f;
    zone->OnTriggerBegin(*carrier);
    EXPECT_FLOAT_EQ(Distance(), 6.f);
    Frames(170, 1.f / 60.f);  // 2.83 s
    EXPECT_FLOAT_EQ(Distance(), 6.f);
    zone->OnTriggerBegin(*stranger);  // an unmarked collider restarts the countdown
    // 340 frames, about 5.7 s, have passed since the carrier entered but only 2.83 s since the
    // restart, so the change must still stand. 15 more frames make 3.08 s and end it.
    Frames(170, 1.f / 60.f);
    EXPECT_FLOAT_EQ(Distance(), 6.f);
    Frames(15, 1.f / 60.f);
    EXPECT_FLOAT_EQ(Distance(), 2.f);
    // The timeout releases the carrier although it has not left, which is what allows its next
    // entry to fire.
    EXPECT_FALSE(zone->cameraTrigger);

    // Still inside, nothing fires again until a carrier enters anew.
    Frames(60, 1.f / 60.f);
    EXPECT_FLOAT_EQ(Distance(), 2.f);
    zone->OnTriggerBegin(*carrier);
    EXPECT_FLOAT_EQ(Distance(), 6.f);
}

TEST_F(CameraEventTest, ASecondCarrierIsIgnoredEntirely) {
    DistanceZone(false);
    zone->RestoreOnTimeout = true;
    zone->RestoreTimeout = 1.f;
    zone->OnTriggerBegin(*carrier);
    Frames(50, 1.f / 60.f);
    zone->OnTriggerBegin(*secondCarrier);  // no new countdown either
    EXPECT_EQ(zone->cameraTrigger.Get(), carrier);
    // 65 frames, 1.08 s, after the first entry the countdown has run out. Had the second carrier
    // restarted it, only 0.25 s would have passed and the distance would still be 6.
    Frames(15, 1.f / 60.f);
    EXPECT_FLOAT_EQ(Distance(), 2.f);
}

TEST_F(CameraEventTest, AZoneWithoutRestoreFlagsFreesItself) {
    zone->Type = EventType::ConfigMode;
    zone->StringParam0 = "Close";
    zone->OnTriggerBegin(*carrier);
    EXPECT_EQ(deadConfig->GetCurrentMode(), "Close");
    // Put back by hand so that the second entry has a visible change to make.
    deadConfig->SetCameraMode("Default");
    zone->OnTriggerEnd(*carrier);
    EXPECT_FALSE(zone->cameraTrigger);
    EXPECT_EQ(deadConfig->GetCurrentMode(), "Default");  // nothing restored
    zone->OnTriggerBegin(*carrier);                      // fires again
    EXPECT_EQ(deadConfig->GetCurrentMode(), "Close");
}

TEST_F(CameraEventTest, ConfigurationSwitchComesBackOnExit) {
    zone->Type = EventType::ConfigMode;
    zone->StringParam0 = "Close";
    zone->RestoreOnExit = true;
    zone->OnTriggerBegin(*carrier);
    EXPECT_EQ(deadConfig->GetCurrentMode(), "Close");
    EXPECT_TRUE(zone->paramChanged);
    zone->OnTriggerEnd(*carrier);
    EXPECT_EQ(deadConfig->GetCurrentMode(), "Default");
}

TEST_F(CameraEventTest, AModeChangeInsideTheZoneRestoresTheOriginalConfiguration) {
    DistanceZone(true);
    zone->OnTriggerBegin(*carrier);
    Frames(15, 1.f / 60.f);
    // The mode changes 0.25 s into the one-second move. The running tween and the later restore
    // must both stay with the dead camera's configuration; a zone that looked up the current one
    // on exit would leave the distance at 6.
    manager->SetMode(Modes::Type::LookAt, false);
    Frames(50, 1.f / 60.f);
    EXPECT_FLOAT_EQ(Distance(), 6.f);  // the tween finished on the configuration it began on
    zone->OnTriggerEnd(*carrier);
    Frames(61, 1.f / 60.f);
    EXPECT_FLOAT_EQ(Distance(), 2.f);
}

TEST_F(CameraEventTest, EffectZonePlaysTheSameEffectEachTime) {
    zone->Type = EventType::Effect;
    zone->CameraEffect = CameraEffects::Type::Earthquake;
    zone->OnTriggerBegin(*carrier);
    // The zone creates the effect on the manager's object at the first entry, so it can only be
    // looked up afterwards.
    auto* quake = effects->Owner().GetComponent<Earthquake>();
    ASSERT_NE(quake, nullptr);
    EXPECT_TRUE(quake->Playing());
    Frames(20, 1.f / 60.f);
    // The timeout counts up from zero while the effect plays, so a value above zero here gives the
    // restart check something to reset.
    EXPECT_GT(quake->timeout, 0.f);
    // With no restore flag set, leaving just frees the zone, and the next entry plays the effect
    // again.
    zone->OnTriggerEnd(*carrier);
    zone->OnTriggerBegin(*carrier);
    EXPECT_FLOAT_EQ(quake->timeout, 0.f);  // restarted
    EXPECT_EQ(effects->Owner().GetComponents<Earthquake>().size(), 1u);
}

TEST_F(CameraEventTest, MessagesGoOutOnEntryAndExit) {
    auto* counter = world->CreateObject("Receiver").AddComponent<MessageCounter>();
    zone->Type = EventType::CustomMessage;
    zone->CustomObject.Reset(&counter->Owner());
    zone->StringParam0 = "Entered";
    zone->StringParam1 = "Left";
    zone->RestoreOnExit = true;
    // This collider's object has no CameraTrigger, so its entry must send nothing.
    zone->OnTriggerBegin(*stranger);
    EXPECT_EQ(counter->entered, 0);
    zone->OnTriggerBegin(*carrier);
    zone->OnTriggerEnd(*carrier);
    EXPECT_EQ(counter->entered, 1);
    EXPECT_EQ(counter->left, 1);
}

TEST_F(CameraEventTest, LookAtZoneSetsTheRememberedModesDefaultConfiguration) {
    zone->Type = EventType::LookAt;
    zone->LookAtTo = true;
    zone->LookAtToObject.Reset(&carrier->GetTransform());
    zone->RestoreOnExit = true;
    zone->RestoreConfiguration = true;
    zone->RestoreConfigurationName = "Close";
    zone->OnTriggerBegin(*carrier);
    // Checked with ASSERT because std::get throws when the variant holds another alternative.
    ASSERT_TRUE(std::holds_alternative<Modes::Type>(zone->oldParam0));
    EXPECT_EQ(std::get<Modes::Type>(zone->oldParam0), Modes::Type::Dead);
    zone->OnTriggerEnd(*carrier);
    // The name goes to the mode that was current on entry, the dead camera, and not to the look-at
    // mode the zone switched to.
    EXPECT_EQ(deadMode->DefaultConfiguration, "Close");
}

}  // namespace

ENGINE_REGISTER_COMPONENT(MessageCounter, "Test.MessageCounter");
