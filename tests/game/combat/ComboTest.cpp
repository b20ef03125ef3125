/*
 * Tests kill combos from the counting of kills to the effects they set off. Kills are raised
 * directly as events; the manager counts them in a time window, once overall and once per weapon,
 * and passes the counts to its listeners. Controllers compare a count with their triggers and
 * start or stop effects, while a meter shows text and remaining time. The later tests skip the
 * manager and start effects by hand to check stacks, durations and the return of changed values.
 * Manager and controllers need a frame after creation before kills are sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/combos/ComboEffects.h"
#include "game/combat/combos/ComboManager.h"
#include "game/combat/combos/SpecialWeaponComboController.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/PlayerManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "tests/game/player/PlayerFixture.h"

namespace hero_testing {
namespace {

using game::ComboManager;
using game::WeaponNameList;

// One effect that records its starts and stops.
class NotingEffect : public game::BaseComboEffect {
public:
    // Holds the stack count seen at each start, so its size is also the number of starts.
    std::vector<int32_t> stacksAtStart;
    int stops = 0;
    void AddStackEffect() override { stacksAtStart.push_back(currStacks); }
    void ClearStacksEffects() override { ++stops; }
};

class ComboTest : public PlayerTest {
protected:
    // The preference store is opened before any manager is made, because the kill window is read
    // from it. The weapon controller sits on the hero, so it can be fetched only once the hero
    // exists.
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        engine::Log::SetQuiet(true);
        Ground();
        PlayerHero();
        interactions = world->CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>();
        weapons = player->GetComponent<game::WeaponController>();
    }
    // The store is closed last, so it stays open while the base takes the world down.
    void TearDown() override {
        PlayerTest::TearDown();
        engine::Preferences().Close();
    }

    // The manager with its meter, started.
    ComboManager& Manager(float mult = 1.f) {
        engine::SceneObject& o = world->CreateObject("Combos");
        // The object stays inactive until the multiplier and the links to the panel, text and
        // slider are set; activating it earlier would let the manager start without them. The
        // frame at the end lets it start.
        o.SetActive(false);
        manager = o.AddComponent<ComboManager>();
        manager->AutoCalculateMult = mult;
        engine::SceneObject& panel = world->CreateObject("ComboPanel");
        manager->ComboPanel.Reset(&panel.GetTransform());
        meterText = world->CreateObject("ComboText").AddComponent<engine::Text>();
        meterSlider = world->CreateObject("ComboSlider").AddComponent<engine::Slider>();
        manager->ComboMeterText.Reset(meterText);
        manager->ComboMeterSlider.Reset(meterSlider);
        o.SetActive(true);
        Frames(1, 0.02f);
        return *manager;
    }

    game::SpecialWeaponComboController& Controller(bool weaponDependent, game::Weapon* linked = nullptr) {
        engine::SceneObject& o = world->CreateObject("ComboController");
        // The settings are filled in before a frame has run, so the controller starts with them.
        // Callers play a moment before the first kill for that reason.
        auto& c = *o.AddComponent<game::SpecialWeaponComboController>();
        c.WeaponDependent = weaponDependent;
        c.LinkedWeapon.Reset(linked);
        return c;
    }
    template <class T = NotingEffect>
    T& Effect(game::SpecialWeaponComboController& c, int32_t trigger, float duration = 5.f) {
        // The effect sits on the controller's own object and is therefore destroyed with it. The
        // trigger is the combo count from which the effect starts.
        T& e = *c.Owner().AddComponent<T>();
        e.EffectDuration = duration;
        c.comboEffectTriggers.push_back({trigger, {engine::Ref<game::BaseComboEffect>(&e)}});
        return e;
    }

    // A victim of the hero's current weapon (or of an ability when one is given).
    game::HitEntity& Victim(WeaponNameList ability = WeaponNameList::None) {
        // Victims get numbered names. With the ability left at None, the kill is credited to the
        // weapon in hand.
        auto& v = *world->CreateObject("Victim" + std::to_string(victims++)).AddComponent<game::HitEntity>();
        v.KilledByAbillity = ability;
        return v;
    }
    // No damage is dealt: the kill event is sent as if the hero had just killed the victim.
    void Kill(game::HitEntity& victim) { game::EntityManager::Instance().PlayerKillEvent(&victim); }
    // Renames the weapon already in hand instead of switching to another one, which is enough for
    // the combo to see a different weapon.
    void Holding(WeaponNameList weapon) { weapons->CurrentWeapon()->WeaponNameInList = weapon; }
    static float Now() { return float(engine::Time::GameTime()); }
    // Frames of 0.02 s until `seconds` of game time passed.
    void Play(float seconds) { Frames(int(seconds / 0.02f + 0.5f), 0.02f); }

    game::PlayerInteractionsManager* interactions = nullptr;
    game::WeaponController* weapons = nullptr;
    ComboManager* manager = nullptr;
    engine::Text* meterText = nullptr;
    engine::Slider* meterSlider = nullptr;
    int victims = 0;
};

TEST_F(ComboTest, TheKillWindowFollowsThePedestrianCount) {
    // The windows fit 90 divided by the count in whole numbers and then multiplied: 90 / 40 gives
    // 2, and 2 * 1.5 = 3, where an exact division would give 3.375. Counts of 0 and -5 are read as
    // 1 and give 90, with a warning.
    struct Case {
        int stored;  // -1: nothing stored
        float mult;
        float window;
    } cases[] = {{30, 1.f, 3.f}, {40, 1.f, 2.f}, {-1, 1.f, 12.f}, {40, 1.5f, 3.f}, {0, 1.f, 90.f}, {-5, 1.f, 90.f}};
    for (const Case& c : cases) {
        // The store lasts through the loop, so the value of the previous case has to go; otherwise
        // the case with nothing stored would see it.
        engine::Preferences().DeleteKey("MaxCountPedestrians");
        if (c.stored != -1) game::BaseProfile::StoreValue<int32_t>(c.stored, "MaxCountPedestrians");
        engine::LogCapture log;
        ComboManager& m = Manager(c.mult);
        EXPECT_FLOAT_EQ(m.MaxTimeInForce(), c.window) << c.stored;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "read as 1"), c.stored == 0 || c.stored == -5) << c.stored;
        // Removed at once, so that the next case does not start with two managers.
        world->DestroyImmediate(&m.Owner());
    }
}

TEST_F(ComboTest, OverallAndWeaponCombosCountKillsInTheWindow) {
    ComboManager& m = Manager();  // 12 s
    std::vector<int> overallSeen, weaponSeen;
    std::vector<char> order;
    m.OverallComboEvent.Add([&](const ComboManager::ComboInfo& i) {
        overallSeen.push_back(i.ComboMultiplier);
        order.push_back('o');
    });
    m.WeaponComboEvent.Add([&](const ComboManager::ComboInfo& i) {
        weaponSeen.push_back(i.ComboMultiplier);
        order.push_back('w');
    });
    Holding(WeaponNameList::Glock);
    for (int i = 0; i < 3; ++i) {
        Kill(Victim());
        Play(1.f);
    }
    // A change of weapon restarts the weapon combo at 1, while the overall combo runs on to 4.
    Holding(WeaponNameList::Knife);
    Kill(Victim());
    EXPECT_EQ(m.OverallComboInfo().ComboMultiplier, 4);
    EXPECT_EQ(m.WeaponComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(m.WeaponComboInfo().WeaponNameInList, WeaponNameList::Knife);
    EXPECT_EQ(overallSeen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(weaponSeen, (std::vector<int>{1, 2, 3, 1}));
    // For every kill the overall event comes before the weapon event. Listeners may rely on that
    // order.
    EXPECT_EQ(order, (std::vector<char>{'o', 'w', 'o', 'w', 'o', 'w', 'o', 'w'}));

    // An ability kill counts as the ability, whatever is held.
    Kill(Victim(WeaponNameList::SuperKick));
    EXPECT_EQ(m.WeaponComboInfo().WeaponNameInList, WeaponNameList::SuperKick);
    // A vehicle victim is ignored.
    auto& car = *world->CreateObject("Car").AddComponent<game::VehicleStatus>();
    Kill(car);
    // Four weapon kills and the ability kill make 5; the car added nothing.
    EXPECT_EQ(m.OverallComboInfo().ComboMultiplier, 5);

    // In a vehicle only the overall combo goes on.
    interactions->inVehicle = true;
    Kill(Victim());
    EXPECT_EQ(overallSeen.back(), 6);
    // Five weapon events: four for the guns and the knife, one for the ability. The kill made from
    // inside a vehicle raised the overall count to 6 but sent no weapon event.
    EXPECT_EQ(weaponSeen.size(), 5u);
    interactions->inVehicle = false;

    // After the window both restart.
    Play(12.1f);
    // The count falls back to 0 once the window has passed, without waiting for another kill.
    EXPECT_EQ(m.OverallComboInfo().ComboMultiplier, 0);
    Kill(Victim());
    EXPECT_EQ(m.OverallComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(m.WeaponComboInfo().ComboMultiplier, 1);
}

TEST_F(ComboTest, EmptyHandsCountAsNoWeapon) {
    ComboManager& m = Manager();
    // With no weapon in hand the kills are counted under None, which builds a combo like any
    // weapon would.
    weapons->currentWeapon.Reset();
    Kill(Victim());
    Kill(Victim());
    EXPECT_EQ(m.WeaponComboInfo().WeaponNameInList, WeaponNameList::None);
    EXPECT_EQ(m.WeaponComboInfo().ComboMultiplier, 2);
    EXPECT_EQ(m.OverallComboInfo().ComboMultiplier, 2);
}

TEST_F(ComboTest, AListenerMayDestroyTheManager) {
    ComboManager& m = Manager();
    m.DebugLog = true;
    int overallHeard = 0;
    // The listener runs while the manager is still handling the kill, so the manager has to cope
    // with its own destruction being requested before it has finished.
    m.OverallComboEvent.Add([&](const ComboManager::ComboInfo&) {
        ++overallHeard;
        world->Destroy(&m.Owner());
    });
    Kill(Victim());
    // The frame lets the requested destruction take effect; afterwards the instance must read as
    // null.
    Frames(1, 0.02f);
    EXPECT_EQ(ComboManager::Instance(), nullptr);
    Kill(Victim());  // the gone manager's listener is dropped
    EXPECT_EQ(overallHeard, 1);
}

TEST_F(ComboTest, TheMeterShowsTheComboAndHidesAfterTheWindow) {
    // Has to be stored before the manager is created: 30 pedestrians give a window of 3 s.
    game::BaseProfile::StoreValue<int32_t>(30, "MaxCountPedestrians");
    Manager();
    Controller(false);
    Play(0.1f);
    Holding(WeaponNameList::Glock);
    for (int i = 0; i < 3; ++i) {
        Kill(Victim());
        Play(0.02f);  // the meter changes at most every 0.01 s
    }
    EXPECT_EQ(meterText->GetText(), "X3 COMBO with Glock");
    EXPECT_TRUE(meterText->Owner().ActiveSelf());
    // With the 0.02 s played after the last kill this makes 1.5 s, half of the 3 s window, so the
    // slider stands at 0.5. The next 1.6 s bring it to 3.1 s, past the end.
    Play(1.48f);
    EXPECT_NEAR(meterSlider->Value(), 0.5f, 0.02f);
    Play(1.6f);
    EXPECT_FALSE(meterText->Owner().ActiveSelf());
    EXPECT_EQ(meterText->GetText(), "");
}

TEST_F(ComboTest, AFinisherStopsTheRestAndHoldsCombosForItsDuration) {
    Manager();
    auto& c = Controller(false);
    // Its 30 s are far longer than the test, so if it stops, the finisher stopped it.
    NotingEffect& early = Effect(c, 1, 30.f);
    NotingEffect& finisher = Effect(c, 3, 4.f);
    finisher.IsFinisher = true;
    Play(0.1f);
    Kill(Victim());
    Kill(Victim());
    EXPECT_TRUE(early.IsActive());
    Kill(Victim());
    const float finishedAt = Now();
    EXPECT_FALSE(early.IsActive());
    EXPECT_EQ(early.stops, 1);
    EXPECT_TRUE(finisher.IsActive());
    EXPECT_FALSE(c.comboAllowed);
    Kill(Victim());  // held: nothing starts
    EXPECT_FALSE(early.IsActive());
    // 3.9 s is still inside the finisher's 4 s, so combos stay held; the next 0.2 s pass the end.
    Play(3.9f);
    EXPECT_FALSE(c.comboAllowed);
    Play(0.2f);
    EXPECT_GE(Now(), finishedAt + 4.f);
    EXPECT_TRUE(c.comboAllowed);
    // About 4 s is well inside the 12 s window, so the weapon count was cleared by the finisher's
    // hold and not by time running out.
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 0);
    // Combos run again: the next kill reaches the effects (the finisher, at 3 and more, again).
    Kill(Victim());
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(finisher.stacksAtStart.size(), 2u);
    EXPECT_EQ(early.stacksAtStart.size(), 2u);
}

TEST_F(ComboTest, AWeaponDependentControllerHearsOnlyItsWeapon) {
    Manager();
    game::Weapon* held = weapons->CurrentWeapon();
    held->WeaponNameInList = WeaponNameList::Glock;
    held->Name = "";
    auto& c = Controller(true, held);
    NotingEffect& e = Effect(c, 2);
    // This controller depends on a weapon but has none linked, so it blocks itself when it starts
    // and logs an error.
    auto& unlinked = Controller(true);
    engine::LogCapture log;
    unlinked.DebugLog = true;
    Play(0.1f);
    EXPECT_FALSE(unlinked.comboAllowed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Не выставленно комбо-оружие! Комбо заблокированно!"));
    // A blocked controller turns the meter off at every combo: it goes before the linked one is heard.
    world->DestroyImmediate(&unlinked.Owner());
    Kill(Victim());
    Play(0.02f);
    // The second kill with the linked weapon reaches the trigger of 2.
    Kill(Victim());
    EXPECT_TRUE(e.IsActive());
    EXPECT_EQ(meterText->GetText(), "X2 COMBO with Glock");
    // The kill counts as the ability and not as the linked weapon, so the controller turns the
    // meter off.
    Kill(Victim(WeaponNameList::SuperKick));
    EXPECT_FALSE(meterText->Owner().ActiveSelf());
}

TEST_F(ComboTest, EveryControllerStopsItsEffectsWhenTheHeroGetsIntoAVehicleOrDies) {
    Manager();
    auto& first = Controller(false);
    auto& second = Controller(false);
    // Both effects would last 30 s and only 0.1 s is played, so the event is what stops them.
    NotingEffect& a = Effect(first, 1, 30.f);
    NotingEffect& b = Effect(second, 1, 30.f);
    Play(0.1f);
    Kill(Victim());
    ASSERT_TRUE(a.IsActive() && b.IsActive());
    player->PlayerGetInOutVehicleEvent(true);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // A destroyed controller leaves the event.
    world->DestroyImmediate(&first.Owner());
    EXPECT_NO_THROW(player->PlayerGetInOutVehicleEvent(false));
}


TEST_F(ComboTest, BuffsEndAfterTheirDurationOrExtendItWhenStackable) {
    // The second start comes at 2 s. A stackable duration is added to the old end, 5 + 5 = 10;
    // otherwise the time starts afresh, 2 + 5 = 7. A duration of 0 does not run out.
    struct Case {
        bool stackable;
        float duration;
        float end;  // 0: never
    } cases[] = {{true, 5.f, 10.f}, {false, 5.f, 7.f}, {true, 0.f, 0.f}};
    for (const Case& c : cases) {
        auto& buff = *world->CreateObject("Buff").AddComponent<NotingEffect>();
        buff.StackableDuration = c.stackable;
        buff.EffectDuration = c.duration;
        const float start = Now();
        buff.StartEffect();
        Play(2.f);
        buff.StartEffect();
        if (c.end == 0.f) {
            Play(30.f);
            EXPECT_TRUE(buff.IsActive());
        } else {
            // The end is kept as a point in game time, hence the start added to it.
            EXPECT_FLOAT_EQ(buff.timeToStop, start + c.end) << c.stackable;
            // Two seconds have already been played, so this stops 0.1 s before the end: for an end
            // of 10 it plays 7.9 s and stands at 9.9 s. The 0.2 s that follow step over it.
            Play(c.end - 2.f - 0.1f);
            EXPECT_TRUE(buff.IsActive()) << c.stackable;
            Play(0.2f);
            EXPECT_FALSE(buff.IsActive()) << c.stackable;
            EXPECT_EQ(buff.currStacks, 0);
        }
        world->DestroyImmediate(&buff.Owner());
    }
}

TEST_F(ComboTest, TheComboCountAsStacksAppliesUpToMaxStacksOnce) {
    // The applied stacks are the combo count capped by MaxStacks, so 7 with a cap of 5 gives 5.
    struct Case {
        int32_t count, maxStacks, applied;
    } cases[] = {{2, 5, 2}, {7, 5, 5}, {1, 1, 1}};
    for (const Case& c : cases) {
        auto& buff = *world->CreateObject("Buff").AddComponent<NotingEffect>();
        buff.MultAsStackCount = true;
        buff.MaxStacks = c.maxStacks;
        ComboManager::ComboInfo info;
        info.ComboMultiplier = c.count;
        buff.StartEffect(info);
        // A single entry proves that the stacks were applied in one go and not by one call per
        // stack.
        EXPECT_EQ(buff.stacksAtStart, (std::vector<int32_t>{c.applied})) << c.count;
        world->DestroyImmediate(&buff.Owner());
    }
}

TEST_F(ComboTest, DamageBurstRaisesTheLinkedWeaponAndPutsItBack) {
    game::Weapon* held = weapons->CurrentWeapon();
    held->Damage = 50.f;
    auto& c = Controller(false, held);
    auto& burst = *c.Owner().AddComponent<game::DamageBurstCombo>();
    // Each stack adds a tenth of the damage found at the first one: 50 + 2 * 5 = 60. Compounding
    // would give 60.5.
    burst.MaxStacks = 2;
    burst.StartEffect();
    burst.StartEffect();
    EXPECT_FLOAT_EQ(held->Damage, 60.f);
    burst.StopEffect();
    EXPECT_FLOAT_EQ(held->Damage, 50.f);
    // An upgrade between two runs is kept.
    held->Damage = 80.f;
    // The starting damage is captured again for each run: 80 * 1.1 = 88, and stopping returns to
    // 80 instead of the earlier 50.
    burst.StartEffect();
    EXPECT_FLOAT_EQ(held->Damage, 88.f);
    burst.StopEffect();
    EXPECT_FLOAT_EQ(held->Damage, 80.f);
}

TEST_F(ComboTest, HealthRegenerationIsAShareOfTheMaximumUpToItsCap) {
    auto& regen = *world->CreateObject("Regen").AddComponent<game::HPRegenCombo>();
    // A share of 0.05 per kill fits the first case, 3 * 0.05 = 0.15. For 20 kills that would be
    // the full maximum, so the cap of 0.5 applies.
    struct Case {
        int32_t count;
        float share;
    } cases[] = {{3, 0.15f}, {20, 0.5f}};
    for (const Case& c : cases) {
        // Health is set back to 10 for each case, so both gains are measured from the same point.
        // The gain is there as soon as the effect starts, without a frame.
        player->Health.Current = 10.f;
        ComboManager::ComboInfo info;
        info.ComboMultiplier = c.count;
        regen.StartEffect(info);
        EXPECT_NEAR(player->Health.Current, 10.f + c.share * player->Health.Max, 1e-3f) << c.count;
    }
}

TEST_F(ComboTest, FallProtectionIsRaisedOnceAndReleasedOnce) {
    auto& immune = *world->CreateObject("Immune").AddComponent<game::ImuneToFallCombo>();
    immune.CollisionInvul = true;
    immune.ExplosionInvul = true;
    immune.MaxStacks = 3;
    player->SetRDCollInvul(true);  // another cause holds the collision protection
    // Two starts must take hold of the protection once: if each took it, a single stop would leave
    // the explosion protection on.
    immune.StartEffect();
    immune.StartEffect();
    EXPECT_TRUE(player->RDCollInvul());
    EXPECT_TRUE(player->RDExpInvul());
    immune.StopEffect();
    // The collision protection has a second holder, so the effect's release leaves it on, while
    // the explosion protection, held by nothing else, ends.
    EXPECT_TRUE(player->RDCollInvul());
    EXPECT_FALSE(player->RDExpInvul());
    immune.StopEffect();  // stopping again releases nothing more
    EXPECT_TRUE(player->RDCollInvul());
}

TEST_F(ComboTest, SpeedAndDefenceBurstsCaptureTheHeroAtTheirFirstStack) {
    controller->airSpeed = 6.f;
    auto& speed = *world->CreateObject("Speed").AddComponent<game::SpeedBurstCombo>();
    speed.StartEffect();
    // One stack adds a tenth, 6 * 1.1 = 6.6; stopping restores the speed captured at the first
    // stack.
    EXPECT_FLOAT_EQ(controller->airSpeed, 6.6f);
    speed.StopEffect();
    EXPECT_FLOAT_EQ(controller->airSpeed, 6.f);

    auto& defence = *world->CreateObject("Defence").AddComponent<game::DefenceBurstCombo>();
    defence.DefencePerStack.SetValue(game::DamageType::Bullet, 0.2f);
    // The hero may already have some defence, so the gain is measured against the value found
    // here. The 0.2 is added to it as a plain amount and taken away again on stopping.
    const float before = player->Defence.GetValue(game::DamageType::Bullet);
    defence.StartEffect();
    EXPECT_NEAR(player->Defence.GetValue(game::DamageType::Bullet), before + 0.2f, 1e-5f);
    defence.StopEffect();
    EXPECT_NEAR(player->Defence.GetValue(game::DamageType::Bullet), before, 1e-5f);
}

}  // namespace
}  // namespace hero_testing
