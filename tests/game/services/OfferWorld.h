/*
 * Builds the scene that tests of rewarded offers share. SetUp opens the preferences, places the
 * ground and the hero, then links the popup to its panel and button and the hub to the popup. A
 * test opens an offer through the hub or through an object the sensor touches, and Watch then
 * accepts it.
 */
#pragma once
// The hero from his template on the ground, the rewarded offer panel with its watch button,
// the hub that opens it, and the hero's pick-up sensor that walks into things lying about.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace offer_testing {

class OfferWorld : public hero_testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        Ground();
        PlayerHero();
        engine::SceneObject& root = world->CreateObject("Offer");
        popup = root.AddComponent<game::UniversalPopup>();
        engine::SceneObject& panel = world->CreateObject("Panel");
        panel.GetTransform().SetParent(&root.GetTransform(), false);
        // The panel starts hidden, so a test that finds it active knows an offer opened it.
        panel.SetActive(false);
        popup->panel.Reset(&panel);
        engine::SceneObject& watch = world->CreateObject("Watch");
        watch.GetTransform().SetParent(&panel.GetTransform(), false);
        popup->rewardBtn.Reset(watch.AddComponent<engine::Button>());
        hub = world->CreateObject("GameManager").AddComponent<game::GameManager>();
        hub->universalPopup.Reset(popup);
        engine::SceneObject& sensorObject = world->CreateObject("PickUpSensor");
        // The sensor is an object of its own with this tag, apart from the hero; tests hand its
        // collider to trigger methods themselves.
        sensorObject.SetTag("GunPickUp");
        sensor = sensorObject.AddComponent<engine::SphereCollider>();
    }
    void TearDown() override {
        // The world goes first, while the preferences are still open for anything its objects do
        // on the way out.
        PlayerTest::TearDown();
        engine::Preferences().Close();
    }
    void Watch() { popup->rewardBtn->Click(); }

    game::UniversalPopup* popup = nullptr;
    game::GameManager* hub = nullptr;
    engine::SphereCollider* sensor = nullptr;
};

}  // namespace offer_testing
