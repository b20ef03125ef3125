/*
 * Checks how a WeaponController picks, equips and fires weapons, and how animation states drive
 * it. Weapons come from two places: a plain list stepped through by index, name or kind, and a set
 * of typed slots whose contents are saved as a loadout. An attack is first stored as a request and
 * then carried out at an action point, which the shooting and melee assistants reach from their
 * animation states. Several tests call the controller's event handlers or an assistant's callbacks
 * by hand, so that one link is tested without the rest. Loadout, map handler and time scale are
 * global and are reset around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/FireKick.h"
#include "game/combat/handling/MeleeHitAssistant.h"
#include "game/combat/handling/ShootingAssistant.h"
#include "game/combat/WeaponWorld.h"
#include "game/input/InputManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/PlayerStoreProfile.h"

using namespace game;

namespace {

class WeaponControllerTest : public testing_support::WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        // The loadout is static, so weapons equipped by one test would still be there in the next.
        PlayerStoreProfile::CurrentLoadout = Loadout();
    }
    void TearDown() override {
        // A test's handler captures its local variables by reference, so it must not outlive that
        // test.
        GamePrefs::HandleMap = nullptr;
        WeaponWorld::TearDown();
    }
    // A gun template for the pool.
    RangedWeapon& GunTemplate() {
        RangedWeapon& gun = Gun(nullptr);
        gun.Owner().SetActive(false);
        world->ConvertToTemplate(gun.Owner());
        return gun;
    }
};

TEST_F(WeaponControllerTest, TheListWrapsBothWays) {
    Human& body = Hero();
    WeaponController& c = Controller(body);
    std::vector<RangedWeapon*> guns;
    for (int i = 0; i < 3; ++i) {
        guns.push_back(&Gun(&body.Owner()));
        guns.back()->Owner().SetName("Gun" + std::to_string(i));
        c.AddWeaponInList(guns.back());
    }
    // Adding a gun twice leaves one entry, so the list stays at three and stepping through it
    // meets each gun once.
    c.AddWeaponInList(guns[0]);  // already there
    ASSERT_EQ(c.Weapons.size(), 3u);
    c.InitWeapon(0);
    // False steps back, from index 0 round to 2; true then steps forward, from 2 round to 0.
    c.SwitchWeapon(false);
    EXPECT_EQ(c.currentWeaponIndex, 2);
    EXPECT_EQ(c.CurrentWeapon(), guns[2]);
    EXPECT_FALSE(guns[0]->Owner().ActiveSelf());
    c.SwitchWeapon(true);
    EXPECT_EQ(c.CurrentWeapon(), guns[0]);
    // An index past the end is accepted: 7 in a list of three lands on 1, its remainder.
    c.GetWeapon(7);
    EXPECT_EQ(c.CurrentWeapon(), guns[1]);
    c.GetWeapon(std::string("Gun2"));
    EXPECT_EQ(c.CurrentWeapon(), guns[2]);
    // An unknown name does not keep the gun in hand: the choice moves from guns[2] to guns[0].
    c.GetWeapon(std::string("Nothing"));
    EXPECT_EQ(c.CurrentWeapon(), guns[0]);
    // A gun without ammunition is skipped when a kind is asked for.
    for (RangedWeapon* g : guns) g->Archetype = WeaponArchetype::Ranged;
    // Both counters are cleared, magazine and reserve, so that these two guns have nothing left to
    // fire or reload.
    guns[0]->ammoInCartridgeCount = guns[0]->AmmoOutOfCartridgeCount = 0;
    guns[1]->ammoInCartridgeCount = guns[1]->AmmoOutOfCartridgeCount = 0;
    EXPECT_TRUE(c.ActivateWeaponByType(WeaponArchetype::Ranged));
    EXPECT_EQ(c.CurrentWeapon(), guns[2]);
    // All three guns are marked Ranged, so no entry matches and the call reports failure.
    EXPECT_FALSE(c.ActivateWeaponByType(WeaponArchetype::Melee));
}

TEST_F(WeaponControllerTest, EquippingReturnsWhatTheSlotHeldAndSavesTheLoadout) {
    Human& hero = Hero();
    WeaponController& c = Controller(hero, {WeaponSlotTypes::Additional});
    c.Initialization();
    RangedWeapon& pistol = GunTemplate();
    // The result is the id the slot held before: 0 for an empty slot, the old id for a filled one,
    // and -1 when the weapon is refused.
    EXPECT_EQ(c.EquipWeapon(42, &pistol, 1, false), 0);
    Weapon* first = c.WeaponSet.Slots[1].WeaponInstance.Get();
    ASSERT_NE(first, nullptr);
    // The slot holds an instance placed under its placeholder. It stays inactive because equipping
    // alone does not take it in hand.
    EXPECT_EQ(first->GetTransform().Parent(), &c.WeaponSet.Slots[1].Placeholder->GetTransform());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(BaseProfile::ResolveValue<Loadout>("Loadout", Loadout()).Weapons.at("WeaponSlot1"), 42);
    EXPECT_EQ(c.EquipWeapon(43, &pistol, 1, false), 42);
    // The set has only slot 0 for the fists and slot 1, so slot 2 does not exist and the call is
    // refused.
    EXPECT_EQ(c.EquipWeapon(43, &pistol, 2, false), -1);
    // A temporary weapon has an endless reserve and is not saved.
    EXPECT_EQ(c.EquipWeapon(44, &pistol, 1, true), 43);
    EXPECT_FALSE(dynamic_cast<RangedWeapon*>(c.WeaponSet.Slots[1].WeaponInstance.Get())->IsFiniteAmmo);
    // Weapon 44 is in the slot, but the saved loadout still names 43, the last one equipped for
    // good.
    EXPECT_EQ(BaseProfile::ResolveValue<Loadout>("Loadout", Loadout()).Weapons.at("WeaponSlot1"), 43);
    // While the set is locked, even a valid slot refuses a weapon with -1.
    c.LockWeponSet();
    EXPECT_EQ(c.EquipWeapon(45, &pistol, 1, false), -1);
    c.UnlockWeponSet();
    c.UnEquipWeapon(1);
    EXPECT_TRUE(c.WeaponSlotIsEmpty(1));
    EXPECT_EQ(c.WeaponSet.Slots[1].WeaponInstance.Get(), nullptr);
    // Unequipping keeps the slot's entry in the loadout and sets it to 0; at() would throw if the
    // entry had been removed.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot1"), 0);
}

TEST_F(WeaponControllerTest, ChoosingASlotMakesItsWeaponCurrentAndTellsTheMap) {
    Human& hero = Hero();
    WeaponController& c = Controller(hero, {WeaponSlotTypes::Additional, WeaponSlotTypes::Main});
    c.Initialization();
    c.EquipWeapon(42, &GunTemplate(), 1, true);
    std::vector<bool> map;
    GamePrefs::HandleMap = [&](bool show) { map.push_back(show); };
    engine::LogCapture log;
    // Slot 2 exists but has no weapon, so the fists stay in hand and the map handler is not
    // called.
    c.ChooseSlot(2);  // empty: nothing changes
    EXPECT_EQ(c.CurrentWeapon(), c.WeaponSet.Slots[0].WeaponInstance.Get());
    EXPECT_TRUE(map.empty());
    c.ChooseSlot(1);
    EXPECT_EQ(c.CurrentWeapon(), c.WeaponSet.Slots[1].WeaponInstance.Get());
    EXPECT_EQ(c.currentSlotIndex, 1);
    EXPECT_TRUE(c.CurrentWeapon()->Owner().ActiveSelf());
    EXPECT_TRUE(log.Contains("Events: Weapon_Selected_Glock"));
    EXPECT_TRUE(log.Contains("Events: Choose_Weapon_Wheel_Close"));
    EXPECT_EQ(map, std::vector<bool>{true});
    // Equipping into the chosen slot goes back to the fists first.
    c.EquipWeapon(43, &GunTemplate(), 1, true);
    EXPECT_EQ(c.CurrentWeapon(), c.WeaponSet.Slots[0].WeaponInstance.Get());
}

TEST_F(WeaponControllerTest, TheHerosMeleeHitsAreScaledByHisStat) {
    Human& hero = Hero();
    WeaponController& c = Controller(hero);
    c.Initialization();
    Frames(1);
    c.meleeWeaponDamageMultipler = 1.5f;
    HitEntity& victim = Target("Victim", Faction::Gang, glm::vec3(0, 0, 5));
    struct Case {
        Weapon* weapon;
        float damage;
    };
    // Both weapons do 20 damage. The multiplier of 1.5 makes that 30 for the fists and leaves the
    // gun at 20.
    const Case cases[] = {{c.WeaponSet.Slots[0].WeaponInstance.Get(), 30.f}, {&Gun(&hero.Owner()), 20.f}};
    for (const Case& k : cases) {
        victim.Health.Current = 100.f;
        k.weapon->Damage = 20.f;
        // The handler is called directly, so neither a swing nor a shot has to land, and the
        // health lost is the scaled damage alone.
        c.InflictDamageEvent(k.weapon, &hero, &victim, glm::vec3(0.f), glm::vec3(0, 0, 1), 0.f);
        EXPECT_FLOAT_EQ(100.f - victim.Health.Current, k.damage);
    }
}

TEST_F(WeaponControllerTest, AStoredRequestRunsAtEachActionPointAndNeverAtOnce) {
    StartAiming();
    Human& hero = Hero();
    WeaponController& c = Controller(hero);
    c.Initialization();
    RangedWeapon& gun = Gun(&hero.Owner());
    // Shorter than the frame between two action points, so the cooldown never holds back a shot
    // the test expects.
    gun.AttackDelay = 0.01f;
    c.AddWeaponInList(&gun);
    c.InitWeapon(0);
    Frames(1);
    int shots = 0;
    gun.AfterAttackEvent = [&](Weapon*) { ++shots; };
    engine::LogCapture log;
    // No attack has been requested yet, so this action point has nothing to carry out and only
    // logs.
    c.AttackWithWeapon();
    Frames(1);
    EXPECT_TRUE(log.Contains("Unsupported attack method!"));
    c.Attack();
    c.AttackWithWeapon();
    // AttackWithWeapon only marks the action point; the shot follows in the next frame.
    EXPECT_EQ(shots, 0);
    Frames(1);
    EXPECT_EQ(shots, 1);
    // Attack is not called again: the stored request survives the first shot and serves this
    // action point too.
    c.AttackWithWeapon();
    Frames(1);
    EXPECT_EQ(shots, 2);
}

TEST_F(WeaponControllerTest, OnlyTheHerosShotsKickTheCamera) {
    auto* effects = world->CreateObject("Effects").AddComponent<EffectManager>();
    Human& hero = Hero();
    HitEntity& npc = Target("Npc", Faction::Gang, glm::vec3(5, 0, 0));
    struct Case {
        HitEntity* owner;
        bool kick;
    };
    // The npc comes first because the hero's kick leaves a FireKick behind, which could still be
    // playing when the npc's case is checked.
    for (const Case c : {Case{&npc, false}, Case{&hero, true}}) {
        WeaponController& controller = *c.owner->Owner().AddComponent<WeaponController>();
        controller.Owner.Reset(c.owner);
        RangedWeapon& gun = Gun(&c.owner->Owner());
        gun.FireKickPower = 3.f;
        controller.PerformAttackEvent(&gun);
        FireKick* kick = effects->Owner().GetComponent<FireKick>();
        // Either no FireKick at all or one that is not playing counts as no kick.
        EXPECT_EQ(kick != nullptr && kick->Playing(), c.kick);
        if (kick) {
            EXPECT_FLOAT_EQ(kick->KickAngle, 3.f);
        }
    }
}

TEST_F(WeaponControllerTest, TheShootingStatePlaysAtTheGunsRate) {
    testing_support::WriteFile(contentDir, "Animation/Shooting.json", R"({
        "parameters": [ { "name": "ShootSpeed", "type": "Float", "default": 1 } ],
        "clips": { "Shoot": { "length": 1.0, "loop": true } },
        "layers": [ { "name": "Base Layer", "states": [
            { "name": "Shoot", "clip": "Shoot", "behaviours": [ { "type": "ShootingAssistant" } ] } ] } ] })");
    Human& hero = Hero();
    WeaponController& c = Controller(hero);
    c.Initialization();
    RangedWeapon& gun = Gun(&hero.Owner(), 12, 0.25f);
    c.AddWeaponInList(&gun);
    c.InitWeapon(0);
    auto* animator = hero.Owner().AddComponent<engine::Animator>();
    ASSERT_TRUE(animator->SetController("Shooting"));
    Frames(2);
    // The gun's delay is 0.25 s and the clip lasts 1 s, so a speed of 1 / 0.25 = 4 fits one pass
    // of the state to each shot. The parameter's default of 1 shows that the state's behaviour has
    // set it.
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), 4.f);
}

TEST_F(WeaponControllerTest, WithoutAFistsSlotTheWeaponStays) {
    Human& body = Hero();
    // Added bare, without the fixture's helper, so the controller has neither slots nor listed
    // weapons. Each call below must cope with that: asking for fists or for a name only logs, and
    // Attack stores no request.
    auto& c = *body.Owner().AddComponent<WeaponController>();
    engine::LogCapture log;
    c.ActivateFists();
    EXPECT_EQ(c.CurrentWeapon(), nullptr);
    EXPECT_TRUE(log.Contains("no fists slot"));
    c.Attack();
    EXPECT_EQ(c.attackTargetParameters.AttackMethod, AttackMethod::None);
    c.GetWeapon(std::string("Any"));
    EXPECT_TRUE(log.Contains("empty list"));
}

TEST_F(WeaponControllerTest, SlotTypesFollowTheWeaponKind) {
    struct Case {
        WeaponTypes type;
        WeaponSlotTypes slot;
    };
    // Kinds share slots: pistols and SMGs go to Additional, rifles and shotguns to Main. A value
    // outside the named kinds falls back to Universal.
    const Case cases[] = {{WeaponTypes::None, WeaponSlotTypes::None},       {WeaponTypes::Melee, WeaponSlotTypes::Melee},
                          {WeaponTypes::Pistol, WeaponSlotTypes::Additional}, {WeaponTypes::Rifle, WeaponSlotTypes::Main},
                          {WeaponTypes::Heavy, WeaponSlotTypes::Heavy},     {WeaponTypes::Shotgun, WeaponSlotTypes::Main},
                          {WeaponTypes::SMG, WeaponSlotTypes::Additional},  {WeaponTypes(9), WeaponSlotTypes::Universal}};
    for (const Case& c : cases) EXPECT_EQ(WeaponController::GetTargetSlot(c.type), c.slot) << int(c.type);
}

TEST_F(WeaponControllerTest, SlotQueriesOfTheSet) {
    WeaponSet set;
    const WeaponSlotTypes types[] = {WeaponSlotTypes::None, WeaponSlotTypes::Universal, WeaponSlotTypes::Main,
                                     WeaponSlotTypes::Main};
    for (WeaponSlotTypes t : types) set.Slots.push_back(WeaponSlot{t, {}, {}, {}, {}});
    RangedWeapon& gun = Gun(nullptr);
    // The set has slots 0 to 3, so -1 and 4 lie just outside either end and give null instead of
    // reading past the vector.
    EXPECT_EQ(set.WeaponInSlot(-1), nullptr);
    EXPECT_EQ(set.WeaponInSlot(4), nullptr);
    EXPECT_EQ(set.FirstSlotOfType(WeaponSlotTypes::Main), 2);
    EXPECT_EQ(set.FirstSlotOfType(WeaponSlotTypes::Heavy), -1);
    // A free Universal slot before the first free Main slot is taken for Main.
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 1);
    // A prefab alone fills a slot, with no instance needed. With the Universal slot taken, the
    // search for Main moves on to index 2.
    set.Slots[1].WeaponPrefab.Reset(&gun);
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 2);
    EXPECT_EQ(set.GetEmptySlotOfType(WeaponSlotTypes::Main), &set.Slots[2]);
    EXPECT_FALSE(set.SlotIsEmpty(1));
    // There is no Heavy slot, and the one Universal slot that could stand in for it is filled.
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), -1);
}

}  // namespace

namespace {

class AssistantTest : public testing_support::WeaponWorld {
protected:
    void TearDown() override {
        // The time scale is global, and a paused step sets it to 0. Left there, it would stop time
        // for the tests that follow.
        engine::Time::SetTimeScale(1.f);
        WeaponWorld::TearDown();
    }
};

TEST_F(AssistantTest, AHeldTriggerFiresOncePerPassOfTheShootingState) {
    StartAiming();
    Human& hero = Hero();
    WeaponController& c = Controller(hero);
    c.Initialization();
    RangedWeapon& gun = Gun(&hero.Owner(), 12, 0.01f);
    c.AddWeaponInList(&gun);
    c.InitWeapon(0);
    Frames(1);
    int shots = 0;
    gun.AfterAttackEvent = [&](Weapon*) { ++shots; };
    // Stores the request that each action point of the assistant will carry out; holding the fire
    // button alone would leave it nothing to run.
    c.Attack();
    auto* animator = hero.Owner().AddComponent<engine::Animator>();
    ShootingAssistant assistant;
    engine::AnimatorStateInfo state;
    // Entering the state is where the assistant finds the controller, on the animator's own
    // object, so this must come before any update.
    assistant.OnStateEnter(*animator, state, 0);
    EXPECT_EQ(assistant.weaponController.Get(), &c);
    Input* fire = InputManager::Instance().GetInput(InputType::Fire);
    fire->Valid = true;
    fire->Value = true;
    struct Step {
        float normalizedTime;
        float timeScale;
        int shotsAfter;
    };
    // Once per pass; again after the pass is 90 % through; nothing while paused.
    const Step steps[] = {{0.1f, 1.f, 1}, {0.5f, 1.f, 1}, {0.95f, 1.f, 1}, {0.05f, 1.f, 2},
                          {0.95f, 0.f, 2}, {0.1f, 0.f, 2},  {0.95f, 1.f, 2}, {0.1f, 1.f, 3}};
    for (const Step& s : steps) {
        engine::Time::SetTimeScale(s.timeScale);
        state.normalizedTime = s.normalizedTime;
        assistant.OnStateUpdate(*animator, state, 0);
        // The pause covers only the assistant's update. Time must run again for the frame below,
        // in which a requested shot is fired and the short cooldown passes.
        engine::Time::SetTimeScale(1.f);
        Frames(1);
        EXPECT_EQ(shots, s.shotsAfter) << s.normalizedTime;
    }
    // Released, the state fires no more.
    fire->Value = false;
    // The pass is taken through 0.95 and back to 0.1 again, so it is the released button, not a
    // shot already spent in this pass, that keeps the gun quiet.
    state.normalizedTime = 0.95f;
    assistant.OnStateUpdate(*animator, state, 0);
    state.normalizedTime = 0.1f;
    assistant.OnStateUpdate(*animator, state, 0);
    Frames(1);
    EXPECT_EQ(shots, 3);
}

TEST_F(AssistantTest, AMeleeStateSwingsOncePerEntry) {
    Human& hero = Hero();
    WeaponController& c = Controller(hero);
    c.Initialization();
    Frames(1);
    auto* fists = dynamic_cast<MeleeWeapon*>(c.CurrentWeapon());
    ASSERT_NE(fists, nullptr);
    int swings = 0;
    fists->PerformAttackEvent = [&](Weapon*) { ++swings; };
    // The controller has a plain Idle state with no behaviours, so the swings counted come only
    // from the assistant called by hand below.
    testing_support::WriteFile(contentDir, "Animation/Swing.json", R"({
        "parameters": [ { "name": "Melee", "type": "Int", "default": 0 } ],
        "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle" } ] } ] })");
    auto* animator = hero.Owner().AddComponent<engine::Animator>();
    ASSERT_TRUE(animator->SetController("Swing"));
    animator->SetInteger("Melee", int(MeleeAttackState::PunchLeft1));
    MeleeHitAssistant assistant;
    engine::AnimatorStateInfo state;
    // No frame passes between the two entries, so the second swing comes from entering the state
    // again and not from time going by. The three updates within an entry still add only one.
    for (int entry = 1; entry <= 2; ++entry) {
        assistant.OnStateEnter(*animator, state, 0);
        for (int update = 0; update < 3; ++update) assistant.OnStateUpdate(*animator, state, 0);
        EXPECT_EQ(swings, entry);
    }
}

}  // namespace
