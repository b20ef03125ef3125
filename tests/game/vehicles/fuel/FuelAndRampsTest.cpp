// The fuel prompt after a long drive (a full countdown again after getting out, standing still
// while play is paused, refilled by the video, once a run of the game) and the speed ramps put
// ahead of the hero (on the ground in the camera's direction, ahead of his facing when the
// camera looks straight down, at his height over empty space, a credit kept when the place is
// blocked) that clear themselves away.

#include <gtest/gtest.h>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/fuel/Functionality_Manager.h"
#include "game/vehicles/fuel/RampAutoDestroy.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// The same layer numbers go to the boxes and into the obstacle mask, so the placement checks see
// both kinds of box.
constexpr int kGround = 8, kWalls = 12;

// Wires the popup, the hub and the ramp and fuel manager together by hand. Offers are read through
// the hub, and ramps by searching the world for RampAutoDestroy.
class FuelAndRampsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        // Ramp credits are kept in the preferences, so leftovers would let a first press skip the
        // video.
        engine::Preferences().DeleteAll();
        engine::PhysicsWorld::Install(*world);
        // The flag is static and outlasts a test's world; left set, it would keep the countdown
        // from starting in the next test.
        Functionality_Manager::panelShownForSession = false;
        engine::SceneObject& popupObject = world->CreateObject("Offer");
        popup = popupObject.AddComponent<UniversalPopup>();
        engine::SceneObject& panel = world->CreateObject("Panel");
        panel.GetTransform().SetParent(&popupObject.GetTransform(), false);
        panel.SetActive(false);
        popup->panel.Reset(&panel);
        hub = world->CreateObject("GameManager").AddComponent<GameManager>();
        hub->universalPopup.Reset(popup);

        hero = &world->CreateObject("Hero");
        camera = &world->CreateObject("Camera");
        ramp = &engine::TemplateLibrary::Of(*world).Create("Ramp");
        ramp->AddComponent<RampAutoDestroy>();
        engine::SceneObject& managerObject = world->CreateObject("Functionality");
        // The manager stays switched off until its fields are filled, so it never wakes with
        // references missing; it is switched on at the end.
        managerObject.SetActive(false);
        fuel = managerObject.AddComponent<Functionality_Manager>();
        fuel->FuelPanelDelay = 10.f;
        fuel->player.Reset(hero);
        fuel->cam.Reset(camera);
        fuel->rampPrefab.object.Reset(ramp);
        // One bit for each layer: bits 8 and 12 give 256 + 4096 = 4352.
        fuel->obstacleLayers = (1u << kGround) | (1u << kWalls);
        warning = &world->CreateObject("Blocked");
        warning->SetActive(false);
        fuel->RampSpawnBlockWarning.Reset(warning);
        fuel->AdIcon.Reset(&world->CreateObject("AdIcon"));
        fuel->QuantityIcon.Reset(&world->CreateObject("QuantityIcon"));
        fuel->QuantityText.Reset(world->CreateObject("Quantity").AddComponent<engine::Text>());
        managerObject.SetActive(true);
        Frames(1);
    }
    // Pauses and the session flag are shared by the whole process, and a test that stops early can
    // leave them set. The preferences close last, so the world's own teardown still finds them
    // open.
    void TearDown() override {
        Functionality_Manager::panelShownForSession = false;
        GameplayUtils::ClearPauses();
        WorldTest::TearDown();
        engine::Preferences().Close();
    }
    // Steps of 0.02 make 50 frames a second. Adding 0.5 rounds to the nearest frame, so 1.1
    // seconds gives 55 even if the product falls just short.
    void Seconds(float s) { Frames(int(s * 50.f + 0.5f), 0.02f); }
    engine::SceneObject& Box(const char* name, int layer, const glm::vec3& centre, const glm::vec3& size) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(centre);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }
    // The camera looks along `forward`.
    void Look(const glm::vec3& forward, const glm::vec3& up = {0.f, 1.f, 0.f}) {
        camera->GetTransform().SetRotation(engine::Quaternion::LookRotation(forward, up));
    }
    // The ramps standing in the world.
    std::vector<RampAutoDestroy*> Ramps() { return world->FindObjectsOfType<RampAutoDestroy>(); }
    bool Offered() { return hub->IsOfferOpen(RewardType::Fuel); }

    UniversalPopup* popup = nullptr;
    GameManager* hub = nullptr;
    Functionality_Manager* fuel = nullptr;
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* ramp = nullptr;
    engine::SceneObject* warning = nullptr;
};

TEST_F(FuelAndRampsTest, ALongDriveRunsOutOfFuelAndTheVideoRefillsItOnceARun) {
    engine::LogCapture log;
    fuel->StartFuelConsumptionForVehicle();
    EXPECT_TRUE(log.Contains("START FUEL CONSUMPTION FOR SESSION"));
    Seconds(9.f);
    fuel->StopFuelConsumptionForVehicle();  // out a second before
    EXPECT_TRUE(log.Contains("STOP FUEL CONSUMPTION FOR SESSION"));
    fuel->StartFuelConsumptionForVehicle();
    // Nine seconds before getting out and nine after would make 18 of the 10 allowed if the
    // countdown carried over.
    Seconds(9.f);
    EXPECT_FALSE(Offered()) << "the countdown began again";
    GameplayUtils::PauseGame("Other");
    Seconds(5.f);
    EXPECT_FALSE(Offered()) << "it stands still while play is paused";
    GameplayUtils::ResumeGame("Other");
    // The nine seconds from before the pause and these 1.1 make 10.1, just past the delay; the
    // five paused seconds do not count.
    Seconds(1.1f);
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(Functionality_Manager::panelShownForSession);
    // An open offer stops time, and taking the reward has to start it again.
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);

    // The refill video (without the ad service it counts as watched at once).
    popup->GiveReward();
    EXPECT_FALSE(Offered());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    fuel->StopFuelConsumptionForVehicle();
    fuel->StartFuelConsumptionForVehicle();
    EXPECT_FALSE(fuel->FuelTimerRunning()) << "once a run of the game";
    Seconds(11.f);
    EXPECT_FALSE(Offered());
}

TEST_F(FuelAndRampsTest, DecliningStopsTheCountdownAndTheOfferDoesNotComeAgain) {
    fuel->StartFuelConsumptionForVehicle();
    Seconds(10.1f);
    ASSERT_TRUE(Offered());
    popup->Close();
    EXPECT_FALSE(Offered());
    fuel->StartFuelConsumptionForVehicle();
    EXPECT_FALSE(fuel->FuelTimerRunning());
    // The countdown of a switched-off prompt ends with it.
    Functionality_Manager::panelShownForSession = false;
    // With the flag cleared a start is allowed again, so the countdown found stopped below was
    // ended by switching the manager off and not refused by the flag.
    fuel->StartFuelConsumptionForVehicle();
    fuel->Owner().SetActive(false);
    EXPECT_FALSE(fuel->FuelTimerRunning());
}

TEST_F(FuelAndRampsTest, ARampStandsOnTheGroundAheadInTheCamerasDirection) {
    // The box is one high and centred at -0.5, so its top lies at height 0, where the ramps must
    // stand.
    Box("Ground", kGround, {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
    hero->GetTransform().SetRotation(engine::Quaternion::LookRotation({0.f, 0.f, 1.f}));
    struct Case {
        const char* name;
        glm::vec3 look, up;
        glm::vec3 at;
    };
    // The ramp goes 12 ahead along the level part of the view, brought back to full length: the
    // slight downward look still gives x = 12, where the tilted direction alone would reach about
    // 11.5. Looking straight down leaves no level part, so the hero's facing along z is used. That
    // row also needs an up vector of its own, since world up would be parallel to the view.
    const Case cases[] = {
        {"looking east and a little down", glm::normalize(glm::vec3(1.f, -0.3f, 0.f)), {0.f, 1.f, 0.f}, {12.f, 0.f, 0.f}},
        {"looking straight down: ahead of his facing", {0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 0.f, 12.f}},
    };
    for (const Case& c : cases) {
        // The ramp of the row before is destroyed at once, so that exactly one is left and index 0
        // is the new one.
        for (RampAutoDestroy* r : Ramps()) world->DestroyImmediate(&r->Owner());
        Look(c.look, c.up);
        Frames(1);
        fuel->SpawnRampBtn();  // no credit: a video first (at once without the ad service)
        ASSERT_EQ(Ramps().size(), 1u) << c.name;
        const engine::Transform& placed = Ramps()[0]->GetTransform();
        EXPECT_NEAR(glm::distance(placed.Position(), c.at), 0.f, 1e-3f) << c.name;
        EXPECT_NEAR(glm::dot(placed.Up(), glm::vec3(0.f, 1.f, 0.f)), 1.f, 1e-4f) << c.name << ": upright";
    }
    // Over empty space it stands at the target's height.
    hero->GetTransform().SetPosition({40.f, 3.f, 0.f});
    // From x = 40 the place is x = 52, well past the edge of the ground at 30. With nothing
    // beneath it, the ramp takes the hero's height of 3.
    Look({1.f, 0.f, 0.f});
    Frames(1);
    // TrySpawnRamp places the ramp directly, without the button's step for credit or video. The
    // ramp of the last row still stands, which makes two.
    fuel->TrySpawnRamp();
    ASSERT_EQ(Ramps().size(), 2u);
    bool found = false;
    // Looks through both ramps, so the order in which the search returns them does not matter.
    for (RampAutoDestroy* r : Ramps()) found |= glm::distance(r->GetTransform().Position(), glm::vec3(52.f, 3.f, 0.f)) < 1e-3f;
    EXPECT_TRUE(found);
}

TEST_F(FuelAndRampsTest, ABlockedPlaceKeepsACreditForTheNextPress) {
    // The wall fills x from 6.5 to 7.5, so it stands between the hero and the place 12 ahead of
    // him, not on the place itself.
    Box("Wall", kWalls, {7.f, 1.f, 0.f}, {1.f, 4.f, 10.f});
    Look({1.f, 0.f, 0.f});
    Frames(1);
    EXPECT_TRUE(fuel->AdIcon->ActiveSelf());
    engine::LogCapture log;
    fuel->SpawnRampBtn();
    EXPECT_TRUE(Ramps().empty());
    EXPECT_TRUE(log.Contains("❌ Ramp blocked by: Wall"));
    EXPECT_TRUE(warning->ActiveSelf());
    // The press earned a credit before the placing failed, and a failed placing does not use it.
    // The button therefore changes from the ad icon to the quantity 1.
    EXPECT_EQ(engine::Preferences().GetInt(Functionality_Manager::RampSpawnCountKey), 1);
    EXPECT_FALSE(fuel->AdIcon->ActiveSelf());
    EXPECT_TRUE(fuel->QuantityIcon->ActiveSelf());
    EXPECT_EQ(fuel->QuantityText->GetText(), "1");

    // Turned away from the wall, the next press places one without a video.
    Look({-1.f, 0.f, 0.f});
    Frames(1);
    // Clearing the log keeps lines from the first press out of the check that no ad is shown.
    log.Clear();
    fuel->SpawnRampBtn();
    EXPECT_EQ(Ramps().size(), 1u);
    EXPECT_FALSE(log.Contains("SHOW REWARDED AD"));
    // Placing the ramp uses the credit, so the count goes from 1 to 0 and the ad icon returns.
    EXPECT_EQ(engine::Preferences().GetInt(Functionality_Manager::RampSpawnCountKey), 0);
    EXPECT_TRUE(fuel->AdIcon->ActiveSelf());
}

TEST_F(FuelAndRampsTest, ARampGoesFifteenSecondsAfterItWasPutDownOrTwoAfterTheHeroTouchedIt) {
    Look({1.f, 0.f, 0.f});
    fuel->TrySpawnRamp();
    ASSERT_EQ(Ramps().size(), 1u);
    Seconds(14.9f);
    EXPECT_EQ(Ramps().size(), 1u);
    // 14.9 and 0.3 make 15.2 seconds, so the ramp goes between the two checks.
    Seconds(0.3f);
    EXPECT_TRUE(Ramps().empty());

    fuel->TrySpawnRamp();
    ASSERT_EQ(Ramps().size(), 1u);
    RampAutoDestroy* placed = Ramps()[0];
    engine::SceneObject& someone = world->CreateObject("Walker");
    auto* walker = someone.AddComponent<engine::BoxCollider>();
    // The walker has no Player tag, so touching the ramp neither marks it used nor starts the
    // short wait.
    placed->OnTriggerBegin(*walker);
    EXPECT_FALSE(placed->used);
    hero->SetTag("Player");
    auto* heroBox = hero->AddComponent<engine::BoxCollider>();
    placed->OnTriggerBegin(*heroBox);
    EXPECT_TRUE(placed->used);
    Seconds(1.9f);
    EXPECT_EQ(Ramps().size(), 1u);
    // 1.9 and 0.2 make 2.1 seconds since the touch, far short of fifteen, so it is the touch that
    // removes the ramp.
    Seconds(0.2f);
    EXPECT_TRUE(Ramps().empty());
}

}  // namespace
