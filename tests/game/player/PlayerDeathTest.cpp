/*
 * Follows the hero's death from the lethal hit to his return. Some tests call RessurectPlayer
 * directly to check the place, the logged cause and the garage; others start the timed sequence
 * with OnPlayerDie, which ends in that resurrection. The last group enters through the hero's
 * OnHit, where an open offer holds the death back: accepting it heals him, declining it starts the
 * sequence. The tests share one death manager and move time on themselves with Frames and Seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/CombatWorld.h"
#include "engine/ui/Button.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/progress/equipping/VehicleGarage.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePrefs.h"

using namespace game;

namespace {

// A scene with a hospital, a police point and two ports around the hero.
class PlayerDeathTest : public testing_support::CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        die = world->CreateObject("PlayerDieManager").AddComponent<PlayerDieManager>();
        die->HospitalRessurectPoint.Reset(&Place("Hospital", glm::vec3(100, 0, 0)));
        die->PoliceRessurectPoint.Reset(&Place("Police", glm::vec3(0, 0, 100)));
        // From a hero at the origin the ports are 50, 20 and 20 away. The nearest is not the
        // first, and two are equally near, so both the distance search and its tie rule show in
        // the result.
        die->Ports = {engine::Ref<engine::SceneObject>(&Place("Far port", glm::vec3(-50, 0, 0))),
                      engine::Ref<engine::SceneObject>(&Place("Near port", glm::vec3(-20, 0, 0))),
                      engine::Ref<engine::SceneObject>(&Place("Equal port", glm::vec3(20, 0, 0)))};
    }
    engine::SceneObject& Place(const char* name, glm::vec3 at) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o;
    }
    // The world owns the manager. The garage test destroys it in the middle of a call, and the
    // pointer must not be used after that.
    PlayerDieManager* die = nullptr;

    // The hero's own body with a ragdoll to fall into, registered.
    Player& PlayerHero(glm::vec3 position = glm::vec3(0.f)) {
        Player& hero = Body<Player>("Hero", position, Faction::Player);
        // The offer tests hit for 150, more than the 100 given here, so a single hit is lethal.
        hero.Health.Setup(100.f, 400.f);
        registry.RegisterPlayer(hero);
        return hero;
    }

    // The hub with the offer panel (its buttons) and the three rewarded-video buttons.
    struct Hub {
        GameManager* hub = nullptr;
        UniversalPopup* popup = nullptr;
        engine::Button* watch = nullptr;
        engine::Button* close = nullptr;
    };
    Hub OfferPanel() {
        Hub h;
        engine::SceneObject& root = world->CreateObject("Popup");
        h.popup = root.AddComponent<UniversalPopup>();
        engine::SceneObject& panel = world->CreateObject("Offer");
        panel.GetTransform().SetParent(&root.GetTransform(), false);
        // The panel starts hidden, so an offer seen as open later was opened by the hit.
        panel.SetActive(false);
        h.popup->panel.Reset(&panel);
        h.watch = world->CreateObject("Watch").AddComponent<engine::Button>();
        h.close = world->CreateObject("Close").AddComponent<engine::Button>();
        h.popup->rewardBtn.Reset(h.watch);
        h.popup->closeBtn.Reset(h.close);
        h.hub = world->CreateObject("GameManager").AddComponent<GameManager>();
        h.hub->universalPopup.Reset(h.popup);
        h.hub->watchVideoHealthBtn.Reset(&world->CreateObject("Health button"));
        h.hub->watchVideoStaminaBtn.Reset(&world->CreateObject("Stamina button"));
        h.hub->watchVideoPoliceBtn.Reset(&world->CreateObject("Police button"));
        // Hub and popup share one health button. The copy has to follow the hub's own Reset above,
        // or it would copy an empty reference.
        h.popup->watchVideoHealthBtn = h.hub->watchVideoHealthBtn;
        // Gives the new components a frame to start before a test hits the hero.
        Frames(1);
        return h;
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    static int Count(const engine::LogCapture& log, const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : log.Lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }
};

// Each row gets a fresh hero and killer. The place follows from the kind of damage and the
// attacker's faction: police send him to the police point, water to a port, the rest to the
// hospital.
TEST_F(PlayerDeathTest, TheKindOfDeathChoosesThePlaceAndTheCauseEvents) {
    struct Case {
        const char* what;
        DamageType type;
        bool police;      // killed by the police
        bool noOwner;     // no attacker
        glm::vec3 place;
        std::vector<std::string> events;
    };
    // Every name is checked for every row, so an event too many fails as well as a missing one. No
    // row expects the water event, not even the drowning.
    const std::vector<std::string> all = {"Death_By_Explosion", "Death_By_Police", "Death_By_Water", "Death_By_NPC"};
    const Case cases[] = {
        {"a police bullet", DamageType::Bullet, true, false, glm::vec3(0, 0, 100), {"Death_By_Police"}},
        {"a police explosion", DamageType::Explosion, true, false, glm::vec3(0, 0, 100),
         {"Death_By_Explosion", "Death_By_Police"}},
        {"a gangster's bullet", DamageType::Bullet, false, false, glm::vec3(100, 0, 0), {"Death_By_NPC"}},
        {"drowned: the nearest port, the earlier of two as near", DamageType::Water, false, true,
         glm::vec3(-20, 0, 0), {}},
        {"a fall", DamageType::Collision, false, true, glm::vec3(100, 0, 0), {}},
    };
    for (const Case& c : cases) {
        Human& hero = Hero(glm::vec3(0.f));
        BaseStatusNPC& killer = Npc("Killer", c.police ? Faction::Police : Faction::Gang, glm::vec3(5, 0, 0));
        hero.LastDamageType = c.type;
        // Without an owner no cause event is expected, although the killer still stands nearby.
        hero.LastHitOwner.Reset(c.noOwner ? nullptr : &killer);
        // Set by hand to skip the hit and the timed sequence; only the resurrection itself is
        // under test.
        hero.Dead = true;
        engine::LogCapture log;
        die->RessurectPlayer();
        EXPECT_FALSE(hero.Dead) << c.what;
        EXPECT_FLOAT_EQ(hero.Health.Current, hero.Health.Max) << c.what;
        EXPECT_EQ(hero.GetTransform().Position(), c.place) << c.what;
        for (const std::string& event : all) {
            // For the police explosion this is true for the explosion and police names and false
            // for the other two.
            const bool expected = std::find(c.events.begin(), c.events.end(), event) != c.events.end();
            EXPECT_EQ(log.Contains("Events: " + event), expected) << c.what << ": " << event;
        }
        // Removed at once rather than at the end of a frame, so the next row does not start with
        // two heroes.
        world->DestroyImmediate(&hero.Owner());
        world->DestroyImmediate(&killer.Owner());
    }
}

// A garage that writes down what the resurrection asks of it, and may take the death manager
// away while it resets its bay.
class NotingGarage : public VehicleGarage {
public:
    std::vector<std::string> calls;
    std::function<void()> onReset;
    void SetVehicle(GameItemVehicle*) override {}
    bool Keeps(const GameItemVehicle&) const override { return false; }
    void ResetVehicle() override {
        // Noted before the callback runs, so the call is on record even when the callback destroys
        // the manager.
        calls.push_back("bay");
        if (onReset) onReset();
    }
    void ResetLuxuryVehicle() override { calls.push_back("spots"); }
};

TEST_F(PlayerDeathTest, TheResurrectionPutsTheGaragesVehiclesBackBayFirst) {
    auto* garage = world->CreateObject("Garage").AddComponent<NotingGarage>();
    Human& hero = Hero(glm::vec3(0.f));
    hero.Dead = true;
    die->RessurectPlayer();
    EXPECT_EQ(garage->calls, (std::vector<std::string>{"bay", "spots"}));
    // The bay's reset takes the death manager away: the rest of the resurrection is left.
    garage->calls.clear();
    // The manager is destroyed while its own RessurectPlayer is still running, so that method has
    // to notice after the bay's reset and stop. The absent "spots" entry shows that it did.
    garage->onReset = [&] { world->DestroyImmediate(&die->Owner()); };
    hero.Dead = true;
    die->RessurectPlayer();
    EXPECT_EQ(garage->calls, std::vector<std::string>{"bay"});
}

// With no port to choose, the hospital serves as the fallback and a warning is logged. Dead is
// never set here, so the move does not depend on it.
TEST_F(PlayerDeathTest, AWaterDeathWithoutPortsComesBackAtTheHospital) {
    die->Ports.clear();
    Human& hero = Hero(glm::vec3(0.f));
    hero.LastDamageType = DamageType::Water;
    engine::LogCapture log;
    die->RessurectPlayer();
    EXPECT_EQ(hero.GetTransform().Position(), glm::vec3(100, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no port"));
}

TEST_F(PlayerDeathTest, TheSequenceRunsOnceAndBringsTheHeroBack) {
    Human& hero = Hero(glm::vec3(0.f));
    BaseStatusNPC& cop = Npc("Cop", Faction::Police, glm::vec3(5, 0, 0));
    (void)cop;
    hero.Dead = true;
    std::vector<float> died;
    std::vector<float> resurrected;
    die->PlayerDiedEvent.Add([&](float t) { died.push_back(t); });
    // A single callback that is assigned, unlike PlayerDiedEvent, to which listeners are added.
    die->PlayerResurrectEvent = [&](float t) { resurrected.push_back(t); };
    die->OnPlayerDie();
    die->OnPlayerDie();
    EXPECT_EQ(died.size(), 1u) << "a second death while the sequence runs is ignored";
    EXPECT_TRUE(die->deadEventTriggered);
    EXPECT_EQ(FactionsManager::Instance().GetPlayerRelations(Faction::Police), Relations::Neutral);
    // The delays add up to 3.2 s. At 3.1 s nothing may have happened, and at 3.3 s exactly one
    // resurrection has.
    Seconds(3.1f);
    EXPECT_TRUE(resurrected.empty()) << "0.2 + 2 + 1 s";
    Seconds(0.2f);
    ASSERT_EQ(resurrected.size(), 1u);
    EXPECT_FALSE(hero.Dead);
    // The flag has to fall again, since a raised one makes OnPlayerDie ignore the next death.
    EXPECT_FALSE(die->deadEventTriggered);
}

// Stands for the grey-scale camera filter.
class GreyFilter : public engine::Component {};

// Walks through the sequence with the whole screen set up. Counted from the death, the checks fall
// at 0, 0.1, 0.4, 2.4, 3.4 and 5.4 s; the fade starts at 0.2 s, the fade-in image shows from 2.2 s
// and the hero is back at 3.2 s.
TEST_F(PlayerDeathTest, TheDeadPanelFadesToBlackAndTheShownPanelComesBack) {
    std::vector<bool> map;
    // The handler outlives the test while it holds a reference to the local vector, which is why
    // the last line clears it.
    GamePrefs::HandleMap = [&](bool show) { map.push_back(show); };
    auto* menus = world->CreateObject("Menus").AddComponent<MenuPanelManager>();
    auto* game = world->CreateObject("Game panel").AddComponent<engine::Animator>();
    auto* dead = world->CreateObject("Dead panel").AddComponent<engine::Animator>();
    dead->Owner().SetActive(false);
    menus->FirstOpen.Reset(game);
    auto* black = world->CreateObject("Black").AddComponent<engine::Image>();
    // White, and the text below, differ from the clear black and empty message expected after the
    // death, so the checks prove that the manager resets both.
    black->SetColor(engine::Color::white);
    auto* message = world->CreateObject("Message").AddComponent<engine::Text>();
    message->SetText("WASTED");
    die->Links = {engine::Ref<MenuPanelManager>(menus), engine::Ref<engine::Animator>(dead),
                  engine::Ref<engine::Image>(black), engine::Ref<engine::Text>(message)};
    // Not a multiple of the 0.1 step on purpose of the check below: alpha passes 0.5, still under
    // the level, and stops at 0.6, the first value to reach it.
    die->BlackScreenLevel = 0.55f;
    auto* hub = world->CreateObject("GameManager").AddComponent<GameManager>();
    auto* grey = world->CreateObject("Camera").AddComponent<GreyFilter>();
    grey->SetEnabled(false);
    hub->cam.Reset(grey);
    engine::SceneObject& fadeIn = world->CreateObject("Fade in");
    fadeIn.SetActive(false);
    hub->fadeinImg.Reset(&fadeIn);
    // Lets the menus open their first panel, the one the manager has to remember and bring back.
    Frames(1);
    Human& hero = Hero(glm::vec3(0.f));
    hero.Dead = true;

    die->OnPlayerDie();
    EXPECT_TRUE(grey->Enabled()) << "the view turns grey";
    EXPECT_EQ(menus->GetCurrentPanel(), dead);
    EXPECT_FALSE(game->Owner().ActiveSelf());
    EXPECT_EQ(black->GetColor().a, 0.f) << "the panel starts clear";
    EXPECT_EQ(black->GetColor().r, 0.f);
    EXPECT_EQ(message->GetText(), "");
    Seconds(0.1f);
    EXPECT_EQ(black->GetColor().a, 0.f) << "0.2 s before the fade";
    Seconds(0.3f);
    EXPECT_NEAR(black->GetColor().a, 0.6f, 1e-4f) << "0.1 a frame until the level is reached";
    // The map has been hidden once and not shown again; its return is only seen at the end.
    EXPECT_EQ(map, std::vector<bool>{false});
    EXPECT_FALSE(fadeIn.ActiveSelf());
    Seconds(2.f);
    EXPECT_TRUE(fadeIn.ActiveSelf()) << "2 s after the fade";
    EXPECT_TRUE(hero.Dead);
    Seconds(1.f);
    EXPECT_FALSE(hero.Dead) << "brought back 1 s later";
    EXPECT_EQ(menus->GetCurrentPanel(), game) << "the panel shown before the death";
    EXPECT_FALSE(grey->Enabled());
    EXPECT_TRUE(fadeIn.ActiveSelf());
    Seconds(2.f);
    EXPECT_FALSE(fadeIn.ActiveSelf());
    EXPECT_EQ(map, (std::vector<bool>{false, true}));
    GamePrefs::HandleMap = nullptr;
}

// Switching the manager off at 0.5 s cuts the sequence before its own end, so the mute and the
// grey view have to be undone by the switching off itself.
TEST_F(PlayerDeathTest, TheManagerGoingOffMidSequenceGivesBackTheSoundAndTheView) {
    auto* hub = world->CreateObject("GameManager").AddComponent<GameManager>();
    auto* grey = world->CreateObject("Camera").AddComponent<GreyFilter>();
    grey->SetEnabled(false);
    hub->cam.Reset(grey);
    Frames(1);
    Human& hero = Hero(glm::vec3(0.f));
    hero.Dead = true;
    die->OnPlayerDie();
    Seconds(0.5f);
    ASSERT_TRUE(grey->Enabled());
    ASSERT_TRUE(SoundManager::instance().GameSoundMuted());
    die->Owner().SetActive(false);
    EXPECT_FALSE(grey->Enabled());
    EXPECT_FALSE(SoundManager::instance().GameSoundMuted());
    // Switched off once more: nothing is given back twice.
    SoundManager::instance().SetGameSoundMuted(true);
    // This mute belongs to the test, and no sequence is running. Going on and off must leave it
    // alone, which shows that the manager only takes back what it set.
    die->Owner().SetActive(true);
    die->Owner().SetActive(false);
    EXPECT_TRUE(SoundManager::instance().GameSoundMuted());
    // The sound manager is reached through a shared instance, so a mute left on could carry over
    // into other tests.
    SoundManager::instance().SetGameSoundMuted(false);
}

// --- the revive offer -----------------------------------------------------------------------

TEST_F(PlayerDeathTest, ALethalHitOpensOneReviveOfferAndTheHeroIsNotYetDead) {
    Hub h = OfferPanel();
    Player& hero = PlayerHero(glm::vec3(3, 0, 4));
    BaseStatusNPC& thug = Npc("Thug", Faction::Gang, glm::vec3(5, 0, 0));
    engine::LogCapture log;
    hero.OnHit(DamageType::Bullet, &thug, 150.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_FALSE(hero.Dead);
    EXPECT_TRUE(h.hub->IsOfferOpen(RewardType::Revive));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f) << "play pauses";
    // The hub notes where the hero stood when the offer opened.
    EXPECT_EQ(h.hub->playerPos, glm::vec3(3, 0, 4));
    // The fight goes on for a moment: more lethal hits ask nothing new.
    hero.OnHit(DamageType::Bullet, &thug, 150.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    hero.OnHit(DamageType::MeleeHit, &thug, 150.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    // Frames still pass while the time scale is 0, so a second offer or a late death would show up
    // here.
    Frames(3);
    // The offer is counted by the line it logs: three lethal hits, one line.
    EXPECT_EQ(Count(log, "Show Max MREC: revive_mrec"), 1) << "one offer";
    EXPECT_FALSE(hero.Dead);
    EXPECT_FALSE(die->deadEventTriggered);
    EXPECT_TRUE(hero.Owner().ActiveSelf()) << "no ragdoll yet";
}

TEST_F(PlayerDeathTest, AcceptingTheOfferRestoresTheRemoteMaximumHealth) {
    Hub h = OfferPanel();
    Player& hero = PlayerHero();
    hero.OnHit(DamageType::Bullet, nullptr, 150.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    ASSERT_TRUE(h.hub->IsOfferOpen(RewardType::Revive));
    // Different from the 400 in the hero's own setup, so a health of 300 can only come from the
    // remote value read at the click.
    KelmRemoteConfig::player_max_health = 300;
    engine::LogCapture log;
    h.watch->Click();
    // A static value shared with other tests, put back before the checks.
    KelmRemoteConfig::player_max_health = 400;
    EXPECT_FLOAT_EQ(hero.Health.Current, 300.f);
    EXPECT_FALSE(hero.Dead);
    EXPECT_TRUE(log.Contains("Events: Player_Health_Revived_Rewarded_Video"));
    EXPECT_FALSE(h.hub->watchVideoHealthBtn->ActiveSelf());
    EXPECT_FALSE(h.hub->IsOfferOpen(RewardType::Revive));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(log.Contains("Player_Died"));
    EXPECT_FALSE(die->deadEventTriggered);
}

// The refused offer leads into the same sequence that the tests above start by hand, here with a
// real ragdoll and a known attacker.
TEST_F(PlayerDeathTest, DecliningIsTheRealDeathAndTheHeroComesBackAtTheHospital) {
    Hub h = OfferPanel();
    Player& hero = PlayerHero(glm::vec3(1, 0, 1));
    BaseStatusNPC& thug = Npc("Thug", Faction::Gang, glm::vec3(60, 0, 0));
    int diedEvents = 0;
    hero.DiedEvent.Add([&] { ++diedEvents; });
    hero.OnHit(DamageType::Bullet, &thug, 150.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    // Opened after the hit, so the death event it catches comes from the refusal.
    engine::LogCapture log;
    h.close->Click();
    EXPECT_TRUE(hero.Dead);
    EXPECT_TRUE(log.Contains("Events: Player_Died"));
    EXPECT_NE(hero.CurrentRagdoll(), nullptr) << "the body lies as a ragdoll";
    // The ragdoll takes the place of the hero's own object, which is switched off but stays
    // registered as the player.
    EXPECT_FALSE(hero.Owner().ActiveSelf());
    EXPECT_TRUE(die->deadEventTriggered) << "the death sequence runs";
    for (auto* button : {&h.hub->watchVideoHealthBtn, &h.hub->watchVideoStaminaBtn, &h.hub->watchVideoPoliceBtn})
        EXPECT_FALSE((*button)->ActiveSelf());
    EXPECT_EQ(diedEvents, 0) << "the hero's death is no kill";
    EXPECT_EQ(registry.Player(), &hero);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);

    // Past the 3.2 s of the sequence: the ragdoll is gone and the hero's object is on again.
    Seconds(3.5f);
    EXPECT_FALSE(hero.Dead);
    EXPECT_TRUE(hero.Owner().ActiveSelf());
    EXPECT_EQ(hero.CurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(hero.Health.Current, hero.Health.Max);
    EXPECT_EQ(hero.GetTransform().Position(), glm::vec3(100, 0, 0)) << "the hospital";
    EXPECT_TRUE(log.Contains("Events: Death_By_NPC"));
    EXPECT_TRUE(log.Contains("Events: Player_Resurrected"));
    EXPECT_FALSE(h.hub->IsOfferOpen(RewardType::Revive));
}

// No hub exists in this test, so nothing can hold the death back: the hit itself kills and starts
// the sequence, and time is never paused.
TEST_F(PlayerDeathTest, WithoutAnOfferPanelTheHeroDiesAtOnce) {
    Player& hero = PlayerHero();
    hero.OnHit(DamageType::Bullet, nullptr, 150.f, glm::vec3(0.f), glm::vec3(0.f), 0.f);
    EXPECT_TRUE(hero.Dead);
    EXPECT_TRUE(die->deadEventTriggered);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

}  // namespace
