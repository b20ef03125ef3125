/*
 * Plays one death of the hero through the real combat, offer and respawn code, with the fight, the
 * pointer input and the clock all driven by the test. A scripted brawler punches until the game
 * manager reports an open revive offer, which stops time before the hero counts as dead. A tap on
 * the decline button then lets the death go through, and a few seconds later he stands at the
 * hospital with full health. The fixture must have the popup, its buttons and the game manager
 * wired up before the first blow. An achievement listening on the event bus and a log capture
 * record what was reported along the way.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceEvents.h"
#include "engine/ui/Text.h"
#include "game/combat/WeaponWorld.h"
#include "game/missions/Achievement.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/DeathKind.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"

using namespace game;

namespace {

// Writes down the kind of each death of the hero the bus reports.
struct DeathRecord : Achievement {
    std::vector<int32_t> deaths;
    void PlayerDeadEvent(int32_t type) override { deaths.push_back(type); }
};

// Stands in for a brawler's fighting: a one-second swing of his fists every 1.5 s.
class Brawler : public engine::Component {
public:
    // Game time of the next swing. Starting at 0 lets the first frame swing at once, and later
    // swings begin about 1.5 s apart.
    float next = 0.f;
    void OnFrame() override {
        const float now = float(engine::Time::GameTime());
        if (now < next) return;
        next = now + 1.5f;
        if (auto* weapons = GetComponent<WeaponController>()) weapons->MeleeWeaponAttack(MeleeAttackState::PunchLeft1);
    }
};

// The hero on the ground beside a brawler, the hospital down the street, and the revive offer
// on a 1920 x 1080 screen with its decline button at (1130, 390).
class HeroDeathEndToEndTest : public testing_support::WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        // The device record outlives the test, so it is copied before the screen size is changed
        // and put back in TearDown.
        savedDevice = engine::Device();
        engine::Device().screenWidth = 1920;
        engine::Device().screenHeight = 1080;

        engine::SceneObject& ground = world->CreateObject("Ground");
        ground.GetTransform().SetPosition(glm::vec3(0, -0.5f, 0));
        ground.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(100, 1, 100));

        die = world->CreateObject("PlayerDieManager").AddComponent<PlayerDieManager>();
        engine::SceneObject& hospital = world->CreateObject("Hospital");
        hospital.GetTransform().SetPosition(glm::vec3(30, 0, 0));
        die->HospitalRessurectPoint.Reset(&hospital);

        engine::SceneObject& canvas = world->CreateObject("Interface");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& offer = Element("Offer", {960, 540}, {1920, 1080}, canvas);
        // This image spans the whole screen, so it is kept out of pointer hits; only the elements
        // inside it are meant to take the tap.
        offer.GetComponent<engine::Image>()->CatchesPointers = false;
        popup = offer.AddComponent<UniversalPopup>();
        engine::SceneObject& panel = Element("Panel", {960, 540}, {900, 520}, offer);
        panel.SetActive(false);
        popup->panel.Reset(&panel);
        engine::SceneObject& title = Element("Title", {960, 700}, {700, 60}, panel);
        popup->title.Reset(title.AddComponent<engine::Text>());
        engine::SceneObject& watch = Element("Watch", {790, 390}, {260, 80}, panel);
        popup->rewardBtn.Reset(watch.AddComponent<engine::Button>());
        engine::SceneObject& close = Element("Close", {1130, 390}, {260, 80}, panel);
        popup->closeBtn.Reset(close.AddComponent<engine::Button>());
        hub = world->CreateObject("GameManager").AddComponent<GameManager>();
        hub->universalPopup.Reset(popup);
    }
    void TearDown() override {
        WeaponWorld::TearDown();
        engine::Device() = savedDevice;
    }

    // An element centred at `centre` (pixels from the bottom-left) of `size`, under `parent`.
    engine::SceneObject& Element(const char* name, glm::vec2 centre, glm::vec2 size, engine::SceneObject& parent) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        auto* r = o.AddComponent<engine::RectLayout>();
        r->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        r->SetSizeDelta(size);
        // The anchors sit at the parent's middle, so the offset is taken from the screen centre:
        // (1130, 390) becomes (170, -150). This holds only while each parent is itself centred at
        // (960, 540), as the canvas, offer and panel are.
        r->SetAnchoredPosition(centre - glm::vec2(960, 540));
        o.AddComponent<engine::Image>();
        return o;
    }

    // A finger taps the point, a frame down and a frame up.
    void Tap(glm::vec2 at) {
        // The frame between press and release lets the interface see the finger down before it
        // lifts.
        engine::InputSystem& input = engine::InputSystem::Of(*world);
        input.BeginTouch(0, at);
        Frames(1, 0.02f);
        input.EndTouch(0);
        Frames(1, 0.02f);
    }

    engine::DeviceInfo savedDevice;
    PlayerDieManager* die = nullptr;
    UniversalPopup* popup = nullptr;
    GameManager* hub = nullptr;
};

TEST_F(HeroDeathEndToEndTest, ABrawlerBeatsTheHeroWhoDeclinesTheOfferAndWakesAtTheHospital) {
    Player& hero = Body<Player>("Hero", glm::vec3(0.f), Faction::Player);
    // He starts at 50 of 100, so the full health checked at the end has to come from the revival.
    hero.Health.Setup(50.f, 100.f);
    registry.RegisterPlayer(hero);
    auto* capsule = hero.Owner().AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter(glm::vec3(0, 1, 0));
    capsule->SetHeight(2.f);
    capsule->SetRadius(0.3f);
    // Kinematic, so neither gravity nor contacts shift him out of the brawler's reach.
    hero.Owner().AddComponent<engine::Body>()->SetIsKinematic(true);

    Human& thug = Body("Thug", glm::vec3(0, 0, 0.6f), Faction::Gang);
    WeaponController& fists = Controller(thug);
    fists.Initialization();
    thug.Owner().AddComponent<Brawler>();
    Sync();

    GameEventManager& bus = GameEventManager::Instance();
    auto* record = bus.Owner().AddComponent<DeathRecord>();
    // The recorder is entered in the active list by hand, since this test starts no mission that
    // would do it.
    bus.activeAchievements.emplace_back(record);

    engine::LogCapture log;
    // Three blows of 20 take the hero's 50.
    for (int i = 0; i < 300 && !hub->IsOfferOpen(RewardType::Revive); ++i) Frames(1, 0.02f);
    ASSERT_TRUE(hub->IsOfferOpen(RewardType::Revive)) << "health " << hero.Health.Current;
    EXPECT_EQ(hero.LastHitOwner.Get(), &thug);
    EXPECT_FALSE(hero.Dead);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_EQ(popup->title->GetText(), "REVIVE HEALTH");
    Frames(30, 0.02f);
    EXPECT_FALSE(hero.Dead) << "the offer waits while play is paused";

    EXPECT_TRUE(record->deaths.empty()) << "no death while the offer waits";
    Tap({1130, 390});
    EXPECT_TRUE(hero.Dead) << "declined";
    // Once, of the kind the last blow's damage names.
    EXPECT_EQ(record->deaths, std::vector<int32_t>{int32_t(DeathKindOf(hero.LastDamageType, false))});
    EXPECT_TRUE(log.Contains("Events: Player_Died"));
    EXPECT_FALSE(hero.Owner().ActiveSelf()) << "he lies as a ragdoll";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);

    Seconds(3.5f);
    EXPECT_FALSE(hero.Dead);
    EXPECT_TRUE(hero.Owner().ActiveSelf());
    EXPECT_EQ(hero.GetTransform().Position(), glm::vec3(30, 0, 0)) << "at the hospital";
    EXPECT_FLOAT_EQ(hero.Health.Current, hero.Health.Max);
    EXPECT_TRUE(log.Contains("Events: Death_By_NPC"));
    EXPECT_TRUE(log.Contains("Events: Player_Resurrected"));
}

}  // namespace
