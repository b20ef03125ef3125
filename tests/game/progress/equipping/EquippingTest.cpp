// Equipping catalogue items on the hero and his ragdoll: outfits over outfits, their default
// clothes, accessories at their placeholders, weapons from the store, abilities in their
// slots, bonuses and the loadout kept across a restart.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/PrimitiveShapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/EntityManager.h"
#include "game/combat/ammo/JointAmmoContainer.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/progress/catalogue/GameItemAmmo.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/missions/tasks/MassacreTask.h"
#include "game/player/animation/AnimationController.h"
#include "game/progress/catalogue/GameItemAbilities.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/powerups/GameItemPowerUp.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/PlayerAbilityManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/equipping/StuffHelper.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"
#include "tests/game/player/PlayerFixture.h"

using namespace game;

namespace {

// The body places the rigs here can draw.
constexpr SkinSlot kDrawn[] = {SkinSlot::Body, SkinSlot::Arms, SkinSlot::Thighs};

class EquippingTest : public hero_testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        storePath = dataDir + "/preferences.db";
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        PlayerStoreProfile::CurrentLoadout = Loadout();
        PlayerAbilityManager::ActiveAbilities = {};
        PlayerAbilityManager::PasiveAbilities = {};
        ShopManager::BoughtItemsCoins().Clear();
        ShopManager::BoughtItemsGems().Clear();
        BuildWorld();
    }
    void TearDown() override {
        PlayerTest::TearDown();
        engine::Preferences().Close();
    }

    // A body rig (the body's own, made afresh): a renderer child per drawn place, hat and
    // mask placeholders.
    StuffHelper& Rig(engine::SceneObject& body) {
        StuffHelper* helper = body.GetComponent<StuffHelper>();
        if (!helper) helper = body.AddComponent<StuffHelper>();
        helper->SlotRenderers = SlotRenderer();
        helper->DefaultClotheses.clear();
        auto renderer = [&](const char* name) {
            engine::SceneObject& child = world->CreateObject(name);
            child.GetTransform().SetParent(&body.GetTransform(), false);
            return child.AddComponent<engine::SkinnedMeshRenderer>();
        };
        helper->SlotRenderers.BodyRenderer.Reset(renderer("BodyMesh"));
        helper->SlotRenderers.ArmsRenderer.Reset(renderer("ArmsMesh"));
        helper->SlotRenderers.ThighsRenderer.Reset(renderer("ThighsMesh"));
        auto placeholder = [&](const char* name) {
            engine::SceneObject& child = world->CreateObject(name);
            child.GetTransform().SetParent(&body.GetTransform(), false);
            return &child.GetTransform();
        };
        helper->HatPlaceholder.Reset(placeholder("HatPlace"));
        helper->MaskPlaceholder.Reset(placeholder("MaskPlace"));
        return *helper;
    }

    template <class T>
    T& Item(const std::string& name, int32_t id, ItemsTypes type) {
        engine::SceneObject& object = world->CreateObject(name);
        object.GetTransform().SetParent(&catalogue->GetTransform(), false);
        T& item = *object.AddComponent<T>();
        item.ID = id;
        item.Type = type;
        item.ShopVariables.Name = name;
        return item;
    }
    GameItemClothes& Clothes(const std::string& name, int32_t id, std::vector<SkinSlot> slots) {
        GameItemClothes& item = Item<GameItemClothes>(name, id, ItemsTypes::Clothes);
        item.OccupiedSlots = std::move(slots);
        item.SkinMesh = std::make_shared<engine::Mesh>();
        return item;
    }

    // A store screen, shown, with the slot dialog of weapons and abilities (the rest of the
    // store's start is this fixture's own).
    ShopManager& OpenStore() {
        engine::SceneObject& object = world->CreateObject("Store");
        ShopManager& store = *object.AddComponent<ShopManager>();
        store.inited = true;
        engine::SceneObject& tabs = world->CreateObject("Categories");
        tabs.GetTransform().SetParent(&object.GetTransform(), false);
        store.Links.Categories.Reset(&tabs);
        engine::SceneObject& dialog = world->CreateObject("Slot dialog");
        dialog.GetTransform().SetParent(&object.GetTransform(), false);
        auto* panel = dialog.AddComponent<ShopDialogPanel>();
        panel->DialogPanelTypes = {ItemsTypes::Weapon, ItemsTypes::Ability};
        dialog.SetActive(false);
        store.Links.DialogPanelPrefabs.emplace_back(panel);
        return store;
    }

    // The catalogue, the hero with his rig and his ragdoll's, and the managers, as at start-up.
    void BuildWorld() {
        world->CreateObject("PoolManager").AddComponent<PoolManager>();
        info = world->CreateObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        engine::SceneObject& shop = world->CreateObject("Shop");
        stuff = shop.AddComponent<StuffManager>();
        engine::SceneObject& items = world->CreateObject("Items");
        items.GetTransform().SetParent(&shop.GetTransform(), false);
        catalogue = items.AddComponent<ItemsManager>();

        defaultBody = &Clothes("Default body", 1, {SkinSlot::Body});
        defaultArms = &Clothes("Default arms", 2, {SkinSlot::Arms});
        defaultLegs = &Clothes("Default legs", 3, {SkinSlot::Thighs});
        climb = &Item<GameItemWallClimb>("Climb", 20, ItemsTypes::Ability);
        top = &Clothes("Top", 10, {SkinSlot::Body});
        top->RelatedAbilitys.emplace_back(climb);
        suit = &Clothes("Suit", 11, {SkinSlot::Body, SkinSlot::Arms, SkinSlot::Thighs});
        fly = &Item<GameItemFly>("Fly", 21, ItemsTypes::Ability);
        fly->IsActive = true;
        fly->RelatedSkins.emplace_back(suit);
        rope = &Item<GameItemRope>("Rope", 22, ItemsTypes::Ability);
        rope->IsActive = true;
        rope->RelatedSkins.emplace_back(suit);

        hatModel = &world->CreateObject("Hat model");
        world->ConvertToTemplate(*hatModel);
        hat = &Item<GameItemAccessory>("Hat", 12, ItemsTypes::Accessory);
        hat->OccupiedSlots = {SkinSlot::Hat, SkinSlot::Mask};
        hat->ModelPrefab.object.Reset(hatModel);

        engine::SceneObject& gunObject = world->CreateObject("Catalogue pistol");
        auto* gun = gunObject.AddComponent<RangedWeapon>();
        gun->Type = WeaponTypes::Pistol;
        gunObject.SetActive(false);
        world->ConvertToTemplate(gunObject);
        pistol = &Item<GameItemWeapon>("Pistol", 30, ItemsTypes::Weapon);
        pistol->Weapon.Reset(gun);

        // The ragdoll template with its own rig.
        engine::SceneObject& ragdoll = world->CreateObject("Ragdoll");
        ragdoll.AddComponent<engine::Animator>();
        Rig(ragdoll);
        ragdoll.SetActive(false);
        world->ConvertToTemplate(ragdoll);

        Ground();
        PlayerHero({0.f, 0.f, 0.f}, [&](Player& p) {
            heroRig = &Rig(p.Owner());
            heroRig->DefaultClotheses = {defaultBody, defaultArms, defaultLegs};
            p.Ragdoll.Reset(&ragdoll);
        });
        ragdollRig = PlayerManager::Instance()->DefaultRagdollStuffHelper();
        catalogue->Init();
        stuff->Init();
    }

    static engine::SceneObject& RendererObject(StuffHelper& rig, SkinSlot slot) {
        return rig.SlotRenderers.GetRenderer(slot)->Owner();
    }
    static std::string Shown(StuffHelper& rig) {
        std::string shown;
        for (SkinSlot slot : kDrawn) {
            engine::SkinnedMeshRenderer* r = rig.SlotRenderers.GetRenderer(slot);
            shown += r->Owner().ActiveSelf() ? "1" : "0";
        }
        return shown;
    }
    static int32_t Worn(const char* key) { return PlayerStoreProfile::CurrentLoadout.Skin.at(key); }
    static Loadout Stored() {
        PlayerStoreProfile::LoadLoadout();
        return PlayerStoreProfile::CurrentLoadout;
    }

    std::string storePath;
    PlayerInfoManager* info = nullptr;
    StuffManager* stuff = nullptr;
    ItemsManager* catalogue = nullptr;
    StuffHelper* heroRig = nullptr;
    StuffHelper* ragdollRig = nullptr;
    GameItemClothes *defaultBody = nullptr, *defaultArms = nullptr, *defaultLegs = nullptr;
    GameItemClothes *top = nullptr, *suit = nullptr;
    GameItemAccessory* hat = nullptr;
    engine::SceneObject* hatModel = nullptr;
    GameItemWallClimb* climb = nullptr;
    GameItemFly* fly = nullptr;
    GameItemRope* rope = nullptr;
    GameItemWeapon* pistol = nullptr;
};

// The hero's rig comes from the player manager, the ragdoll's with the hero's default clothes.
TEST_F(EquippingTest, BothBodiesHaveTheirRigs) {
    ASSERT_NE(ragdollRig, nullptr);
    EXPECT_EQ(StuffManager::CurrentHelper(), heroRig);
    EXPECT_EQ(StuffManager::CurrentHelperRagdoll(), ragdollRig);
    EXPECT_EQ(ragdollRig->DefaultClotheses.size(), 3u);
    EXPECT_EQ(StuffManager::Instance(), stuff);
}

// A suit over a top takes the top off with its ability; the suit's mesh covers the body and
// the arm and thigh renderers are hidden, on both bodies. Off again, the defaults come back.
TEST_F(EquippingTest, ASuitOverATopAndOffAgain) {
    stuff->EquipItem(top, false);
    stuff->EquipAbility(climb, 0);
    ASSERT_TRUE(PlayerAbilityManager::IsAbilityAdded(climb));
    EXPECT_TRUE(controller->EnableClimbWalls);
    EXPECT_EQ(Worn("BodyID"), 10);

    stuff->EquipItem(suit, false);
    EXPECT_EQ(Worn("BodyID"), 11);
    EXPECT_EQ(Worn("ArmsID"), 11);
    EXPECT_EQ(Worn("UpperLegsID"), 11);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(climb)) << "the top went with its ability";
    EXPECT_FALSE(controller->EnableClimbWalls);
    for (StuffHelper* rig : {heroRig, ragdollRig}) {
        EXPECT_EQ(Shown(*rig), "100");
        EXPECT_EQ(rig->SlotRenderers.BodyRenderer->SharedMesh, suit->SkinMesh);
    }
    EXPECT_EQ(Stored().Skin.at("ArmsID"), 11) << "saved";

    stuff->EquipItem(suit, false);
    for (const char* key : {"BodyID", "ArmsID", "UpperLegsID"}) EXPECT_EQ(Worn(key), 0) << key;
    for (StuffHelper* rig : {heroRig, ragdollRig}) {
        EXPECT_EQ(Shown(*rig), "111");
        EXPECT_EQ(rig->SlotRenderers.BodyRenderer->SharedMesh, defaultBody->SkinMesh);
        EXPECT_EQ(rig->SlotRenderers.ArmsRenderer->SharedMesh, defaultArms->SkinMesh);
    }
}

// Default clothes that hide by default keep their place hidden.
TEST_F(EquippingTest, DefaultClothesThatHideByDefaultStayHidden) {
    defaultArms->HideByDefault = true;
    stuff->UpdateClothes(nullptr, nullptr);
    EXPECT_EQ(Shown(*heroRig), "101");
}

// A hat that also covers the mask place is drawn once, at the hat placeholder; off again it
// goes. An accessory without a model is logged.
TEST_F(EquippingTest, AHatCoveringTheMaskIsDrawnOnceAtTheHat) {
    stuff->EquipItem(hat, false);
    EXPECT_EQ(Worn("HatID"), 12);
    EXPECT_EQ(Worn("MaskID"), 12);
    EXPECT_EQ(heroRig->HatPlaceholder->ChildCount(), 1);
    EXPECT_EQ(heroRig->MaskPlaceholder->ChildCount(), 0);
    EXPECT_EQ(ragdollRig->HatPlaceholder->ChildCount(), 1);
    EXPECT_EQ(heroRig->HatPlaceholder->Child(0)->LocalPosition(), glm::vec3(0.f));

    stuff->EquipItem(hat, false);
    Frames(1);
    EXPECT_EQ(heroRig->HatPlaceholder->ChildCount(), 0);

    hat->ModelPrefab.object.Reset();
    engine::LogCapture log;
    stuff->EquipItem(hat, false);
    EXPECT_TRUE(log.Contains("Accesorry model doesn't exist."));
}

// With the store closed and no free slot of its kind a weapon is not equipped; with the store
// open its slot dialog is asked for. Chosen into a slot and selected again, it comes off.
TEST_F(EquippingTest, AWeaponFromTheStore) {
    WeaponController& weapons = *PlayerManager::Instance()->DefaultWeaponController();
    Weapon* before = weapons.WeaponSet.WeaponInSlot(1);
    stuff->EquipItem(pistol, false);
    EXPECT_EQ(weapons.WeaponSet.WeaponInSlot(1), before);
    EXPECT_EQ(ShopManager::DialogPanelItem(), nullptr);
    EXPECT_FALSE(StuffManager::CanEquipInstantly(pistol, false));
    EXPECT_TRUE(StuffManager::CanEquipInstantly(pistol, true));

    OpenStore();
    stuff->EquipItem(pistol, false);
    EXPECT_EQ(ShopManager::DialogPanelItem(), pistol);

    stuff->EquipWeapon(pistol, 1, false);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot1"), 30);
    std::string key;
    EXPECT_TRUE(StuffManager::AlredyEquiped(pistol, key));
    EXPECT_EQ(key, "WeaponSlot1");
    stuff->EquipItem(pistol, false);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot1"), 0);
    EXPECT_TRUE(weapons.WeaponSlotIsEmpty(1));

    // Moved onto its own slot it comes off too.
    stuff->EquipWeapon(pistol, 1, false);
    stuff->EquipWeapon(pistol, 1, false);
    EXPECT_EQ(Stored().Weapons.at("WeaponSlot1"), 0);
}

// A mission's kill step hands the hero its weapon for the step, in the slot of its kind and
// selected, with his weapons locked; at its end the weapon he had there comes back, and an
// empty slot stays empty. His stored loadout never holds the lent weapon.
TEST_F(EquippingTest, AKillStepLendsItsWeaponAndGivesBackTheOneItReplaced) {
    WeaponController& weapons = *PlayerManager::Instance()->DefaultWeaponController();
    engine::SceneObject& ownObject = world->CreateObject("Catalogue revolver");
    auto* ownGun = ownObject.AddComponent<RangedWeapon>();
    ownGun->Type = WeaponTypes::Pistol;
    ownObject.SetActive(false);
    world->ConvertToTemplate(ownObject);
    GameItemWeapon& revolver = Item<GameItemWeapon>("Revolver", 31, ItemsTypes::Weapon);
    revolver.Weapon.Reset(ownGun);
    catalogue->AssembleGameitems();
    const int32_t slot = weapons.WeaponSet.FirstSlotOfType(WeaponController::GetTargetSlot(*pistol->Weapon.Get()));
    ASSERT_GE(slot, 0);
    const std::string key = Loadout::KeyFromWeaponSlot(slot);

    for (const bool ownWeapon : {true, false}) {
        SCOPED_TRACE(ownWeapon ? "his own weapon in the slot" : "an empty slot");
        if (ownWeapon) stuff->EquipWeapon(&revolver, slot, false);
        else weapons.UnEquipWeapon(slot);
        MassacreTask step;
        step.WeaponItemID = pistol->ID;
        step.TaskStart();
        EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at(key), pistol->ID);
        EXPECT_EQ(step.defaultWeaponID, ownWeapon ? revolver.ID : 0);
        ASSERT_NE(weapons.CurrentWeapon(), nullptr);
        EXPECT_EQ(weapons.CurrentWeapon(), weapons.WeaponSet.Slot(slot)->WeaponInstance.Get()) << "the lent weapon is selected";
        EXPECT_TRUE(weapons.WeaponSet.Locked);
        EXPECT_EQ(weapons.EquipWeapon(revolver, slot, false), -1) << "nothing else goes into a locked set";
        EXPECT_EQ(Stored().Weapons.at(key), ownWeapon ? revolver.ID : 0) << "the lent weapon is never stored";

        step.Finished();
        EXPECT_FALSE(weapons.WeaponSet.Locked);
        EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at(key), ownWeapon ? revolver.ID : 0);
        EXPECT_EQ(weapons.WeaponSlotIsEmpty(slot), !ownWeapon);
        step.Finished();  // a second end gives back nothing more
        EXPECT_EQ(Stored().Weapons.at(key), ownWeapon ? revolver.ID : 0);
    }
}

// An ability into an occupied active slot disables the old one first and puts its outfit on;
// taking one off keeps an outfit another equipped ability needs.
TEST_F(EquippingTest, AbilitiesInTheirSlotsWithTheirOutfits) {
    stuff->EquipAbility(fly, 0);
    EXPECT_TRUE(controller->UseSuperFly);
    EXPECT_EQ(Worn("BodyID"), 11);
    stuff->EquipAbility(rope, 0);
    EXPECT_FALSE(controller->UseSuperFly) << "the old occupant was disabled";
    EXPECT_TRUE(controller->useRope);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].Get(), rope);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers[0], 22);

    stuff->EquipAbility(fly, 1);
    stuff->UnequipAbility(rope, true);
    EXPECT_FALSE(controller->useRope);
    EXPECT_EQ(Worn("BodyID"), 11) << "the flight still needs the suit";
    stuff->UnequipAbility(fly, true);
    EXPECT_EQ(Worn("BodyID"), 0);
    EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int32_t>{0, 0, 0}));

    // An equipped ability selected in the store comes off; an unequipped one asks for its slot.
    OpenStore();
    stuff->EquipAbility(fly, 2);
    stuff->EquipItem(fly, false);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(fly));
    stuff->EquipItem(fly, false);
    EXPECT_EQ(ShopManager::DialogPanelItem(), fly);
}

// Bonuses: a VIP bonus below the level changes nothing, a money bonus adds without the VIP
// bonus and never wraps; a Money item is an unknown kind (logged, the loadout saved).
TEST_F(EquippingTest, BonusesAndUnknownKinds) {
    GameItemBonus& vip = Item<GameItemBonus>("VIP 2", 40, ItemsTypes::Bonus);
    vip.BonusValue = 2;
    GameItemBonus& money = Item<GameItemBonus>("Money 500", 41, ItemsTypes::Bonus);
    money.BonusType = BonusTypes::Money;
    money.BonusValue = 500;
    info->SetInfoValue(PlayerInfoType::VipLvL, 5);
    stuff->EquipItem(&vip, false);
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::VipLvL), 5);

    info->SetInfoValue(PlayerInfoType::VipLvL, 10);
    info->SetInfoValue(PlayerInfoType::Money, 1000);
    stuff->EquipItem(&money, false);
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Money), 1500);
    money.BonusValue = 2147483647;
    stuff->EquipItem(&money, false);
    EXPECT_EQ(info->GetInfoValue(PlayerInfoType::Money), info->GetMaxValue(PlayerInfoType::Money));

    GameItem& cash = Item<GameItem>("Cash", 42, ItemsTypes::Money);
    engine::Preferences().DeleteKey("Loadout");
    engine::LogCapture log;
    stuff->EquipItem(&cash, false);
    EXPECT_TRUE(log.Contains("Unknown item type"));
    EXPECT_TRUE(engine::Preferences().HasKey("Loadout"));

    // An item of another class than its kind only logs.
    GameItem& fake = Item<GameItem>("Fake", 43, ItemsTypes::Clothes);
    stuff->EquipItem(&fake, false);
    EXPECT_TRUE(log.Contains("Trying to proceed unknown item as skin."));
    EXPECT_TRUE(stuff->GetSkinConflicts(&fake).empty());
    EXPECT_TRUE(log.Contains("Trying to proceed unknown item as skin or accessory."));
}

// A power-up selected in the store starts when stopped and stops when running, also when only
// equipping; while it runs it counts as equipped.
TEST_F(EquippingTest, APowerUpIsSwitchedOnAndOff) {
    GameItemPowerUp& powerUp = Item<GameItemPowerUp>("Power-up", 50, ItemsTypes::PowerUp);
    stuff->EquipItem(&powerUp, true);
    EXPECT_TRUE(powerUp.isActive);
    EXPECT_TRUE(StuffManager::AlredyEquiped(&powerUp));
    ASSERT_EQ(StuffManager::ActivePowerUps().size(), 1u);
    stuff->EquipItem(&powerUp, true);
    EXPECT_FALSE(powerUp.isActive);
    EXPECT_FALSE(StuffManager::AlredyEquiped(&powerUp));
    EXPECT_TRUE(StuffManager::ActivePowerUps().empty());
}

// Worn items that a many-place item would displace from its other places.
TEST_F(EquippingTest, SkinConflictsAreTheItemsOnTheOtherPlaces) {
    GameItemClothes& sleeves = Clothes("Sleeves", 13, {SkinSlot::Arms});
    ASSERT_TRUE(catalogue->AddItem(sleeves));
    stuff->EquipItem(top, false);
    stuff->EquipItem(&sleeves, false);
    const std::vector<GameItem*> conflicts = stuff->GetSkinConflicts(suit);
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0], &sleeves);
}

// What was equipped comes back after a restart: weapons, outfits and abilities.
TEST_F(EquippingTest, TheLoadoutComesBackAfterARestart) {
    stuff->EquipWeapon(pistol, 1, false);
    stuff->EquipItem(hat, false);
    stuff->EquipAbility(fly, 2);
    engine::Preferences().Flush();

    world.reset();
    engine::Preferences().Close();
    ASSERT_TRUE(engine::Preferences().Open(storePath));
    PlayerStoreProfile::CurrentLoadout = Loadout();
    PlayerAbilityManager::ActiveAbilities = {};
    world = std::make_unique<engine::World>();
    physics = &engine::PhysicsWorld::Install(*world);
    BuildWorld();
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableEbilities();

    EXPECT_EQ(Worn("HatID"), 12);
    Frames(1);
    EXPECT_EQ(heroRig->HatPlaceholder->ChildCount(), 1);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot1"), 30);
    WeaponController& weapons = *PlayerManager::Instance()->DefaultWeaponController();
    EXPECT_EQ(weapons.WeaponSet.WeaponInSlot(1), pistol->Weapon.Get());
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].Get(), fly);
    EXPECT_TRUE(controller->UseSuperFly);
}

// Damaged stored entries are skipped with a log line: a weapon key naming no slot, an ability
// slot holding something that is no ability. Slots stored as 0 keep what they hold.
TEST_F(EquippingTest, DamagedStoredEntriesAreSkipped) {
    PlayerStoreProfile::CurrentLoadout.Weapons["Sword"] = 30;
    PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers = {10, 0, 21};
    PlayerAbilityManager::ActiveAbilities[1].Reset(rope);
    PlayerStoreProfile::SaveLoadout();
    engine::LogCapture log;
    stuff->Init();
    EXPECT_TRUE(log.Contains("the loadout's weapon key \"Sword\" names no weapon slot"));
    PlayerAbilityManager::LoadAbilities();
    EXPECT_TRUE(log.Contains("ActiveSuperpowers slot 0 holds 10, which is no ability"));
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].Get(), nullptr);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[1].Get(), rope);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].Get(), fly);
}

// The store's start-up builds the catalogue, equips the saved loadout and switches the saved
// abilities on.
TEST_F(EquippingTest, TheStoresStartUpEquipsTheSavedLoadout) {
    PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers[0] = 20;
    PlayerStoreProfile::CurrentLoadout.Skin["HatID"] = 12;
    PlayerStoreProfile::SaveLoadout();
    PlayerStoreProfile::CurrentLoadout = Loadout();
    controller->EnableClimbWalls = false;
    stuff->Owner().AddComponent<ShopManager>();
    Frames(1);
    EXPECT_EQ(Worn("HatID"), 12);
    EXPECT_TRUE(controller->EnableClimbWalls);
    EXPECT_EQ(PlayerAbilityManager::PasiveAbilities[0].Get(), climb);
}

// Giving an item credits it and equips what can be at once; an item held once is not given
// twice.
TEST_F(EquippingTest, GivingCreditsAndEquips) {
    ShopManager::Give(*hat, false);
    EXPECT_EQ(ShopManager::GetBIValue(12, false), 1);
    EXPECT_EQ(Worn("HatID"), 12);
    stuff->EquipItem(hat, false);
    ShopManager::Give(*hat, false);
    EXPECT_EQ(Worn("HatID"), 0) << "held once: nothing further happens";
    EXPECT_EQ(ShopManager::GetBIValue(12, false), 1);

    pistol->ShopVariables.MaxAmount = 5;
    pistol->ShopVariables.PerStackAmount = 2;
    ShopManager::Give(*pistol, false);
    ShopManager::Give(*pistol, false);
    EXPECT_EQ(ShopManager::GetBIValue(30, false), 4);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.count("WeaponSlot1"), 0u) << "no free slot";
}

// Destroying the manager's object empties the running power-ups; a destroyed manager is none.
TEST_F(EquippingTest, ADestroyedManagerIsNone) {
    StuffManager::ActivePowerUps().resize(2);
    world->Destroy(&stuff->Owner());
    Frames(1);
    EXPECT_TRUE(StuffManager::ActivePowerUps().empty());
    EXPECT_EQ(StuffManager::Instance(), nullptr);
}

// Quitting, and leaving for the menu after the hero took another model, put the default
// hero's gun in hand away first: its magazine's rounds go back into the stored reserve.
TEST_F(EquippingTest, LeavingTheGamePutsTheDefaultHerosGunAwayFirst) {
    auto* ammo = world->CreateObject("AmmoManager").AddComponent<AmmoManager>();
    GameItemAmmo& rounds = Item<GameItemAmmo>("Rounds", 60, ItemsTypes::PatronContainer);
    rounds.AmmoType = AmmoTypes::mm9;
    rounds.ShopVariables.PerStackAmount = 30;
    ammo->CreateContainer(&rounds);
    dynamic_cast<RangedWeapon*>(pistol->Weapon.Get())->AmmoType = AmmoTypes::mm9;
    stuff->EquipWeapon(pistol, 1, false);
    WeaponController& weapons = *PlayerManager::Instance()->DefaultWeaponController();
    weapons.ChooseSlot(1);
    auto* gun = dynamic_cast<RangedWeapon*>(weapons.CurrentWeapon());
    ASSERT_NE(gun, nullptr);
    const auto storedReserve = [&] {
        engine::Preferences().Close();
        EXPECT_TRUE(engine::Preferences().Open(storePath));
        ShopManager::LoadBI();
        return ShopManager::GetBIValue(60, false);
    };

    gun->ammoInCartridgeCount = 7;
    const int32_t reserve = ammo->GetContainer(AmmoTypes::mm9)->AmmoCount();
    world->NotifyAppQuit();
    EXPECT_EQ(storedReserve(), reserve + 7);

    // Another model is the registered hero now; the default hero's gun still goes away.
    Human& other = *world->CreateObject("Other model").AddComponent<Human>();
    EntityManager::Instance().UnregisterPlayer(*player);
    EntityManager::Instance().RegisterPlayer(other);
    gun->ammoInCartridgeCount = 5;
    weapons.OnExitToMenu();
    EntityManager::Instance().UnregisterPlayer(other);
    EntityManager::Instance().RegisterPlayer(*player);
    EXPECT_EQ(storedReserve(), reserve + 12);
}

// An ability stands in one slot: added to a second one it moves there.
TEST_F(EquippingTest, AnAbilityAddedToASecondSlotMovesThere) {
    stuff->EquipAbility(fly, 0);
    stuff->EquipAbility(fly, 2);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].Get(), nullptr);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].Get(), fly);
    EXPECT_TRUE(controller->UseSuperFly);
    EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int32_t>{0, 0, 21}));
    // Taken off, it stands nowhere.
    stuff->UnequipAbility(fly, true);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(fly));
    EXPECT_FALSE(controller->UseSuperFly);

    // A stored loadout holding it twice (as one saved before) fills the first slot only.
    PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers = {21, 0, 21};
    engine::LogCapture log;
    PlayerAbilityManager::LoadAbilities();
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].Get(), fly);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].Get(), nullptr);
    EXPECT_TRUE(log.Contains("ActiveSuperpowers slot 2 holds 21, which an earlier slot holds"));
}

// The loadout's outfit places equip outfits only: a stored entry naming a power-up or a weapon
// is skipped at start-up.
TEST_F(EquippingTest, AStoredOutfitEntryNamingAnotherKindIsSkipped) {
    GameItemPowerUp& powerUp = Item<GameItemPowerUp>("Power-up", 50, ItemsTypes::PowerUp);
    ASSERT_TRUE(catalogue->AddItem(powerUp));
    PlayerStoreProfile::CurrentLoadout.Skin["HatID"] = 50;
    PlayerStoreProfile::CurrentLoadout.Skin["MaskID"] = 30;
    PlayerStoreProfile::CurrentLoadout.Skin["BodyID"] = 10;
    PlayerStoreProfile::SaveLoadout();
    engine::LogCapture log;
    stuff->Init();
    EXPECT_FALSE(powerUp.isActive);
    EXPECT_TRUE(StuffManager::ActivePowerUps().empty());
    EXPECT_TRUE(log.Contains("outfit entry \"HatID\" holds 50, which is no outfit"));
    EXPECT_TRUE(log.Contains("outfit entry \"MaskID\" holds 30, which is no outfit"));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.count("WeaponSlot1"), 0u);
    EXPECT_EQ(Worn("BodyID"), 10) << "the outfit entry is worn";
}

// A purchase is one write: a child process buys outfits, a power-up and, for money, rounds in a
// loop and is killed at random moments; after every kill the store's file holds whole purchases
// only. What is worn is owned, a power-up's stored time is that of the units the tables hold,
// and every round charged is held (and none held uncharged).
TEST_F(EquippingTest, APurchaseKilledAtAnyMomentLeavesAWholeRecord) {
    std::vector<GameItemAccessory*> hats;
    for (int32_t i = 0; i < 12; ++i) {
        GameItemAccessory& each = Item<GameItemAccessory>("Cap " + std::to_string(i), 100 + i, ItemsTypes::Accessory);
        each.OccupiedSlots = {SkinSlot::Hat};
        each.ModelPrefab.object.Reset(hatModel);
        hats.push_back(&each);
    }
    GameItemPowerUp& boost = Item<GameItemPowerUp>("Boost", 50, ItemsTypes::PowerUp);
    boost.ShopVariables.MaxAmount = 0;
    boost.ShopVariables.PerStackAmount = 1;
    boost.Duration = 60;
    GameItem& rounds = Item<GameItem>("Rounds", 60, ItemsTypes::PatronContainer);
    rounds.ShopVariables.MaxAmount = 0;
    rounds.ShopVariables.PerStackAmount = 1;
    rounds.ShopVariables.price = 7;
    constexpr int32_t kStartMoney = 1000000;
    ShopManager& store = OpenStore();
    catalogue->AssembleGameitems();
    const Loadout startLoadout = PlayerStoreProfile::CurrentLoadout;
    std::chrono::microseconds runTime{0};

    // The trials' file lives in memory where it can: a few hundred runs each make a new file,
    // and a disk's syncs would take most of their time.
    engine::Preferences().Close();
    if (std::filesystem::is_directory("/dev/shm"))
        storePath = "/dev/shm/city-purchase-" + std::to_string(getpid()) + ".db";
    const auto removeFile = [&] {
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((storePath + suffix).c_str());
    };

    // Each run starts from an empty file and the state of this process as it is now. A run
    // with a kill buys on until it is killed; one without buys one round.
    const auto run = [&](std::optional<std::chrono::microseconds> killAfter) {
        engine::Preferences().Close();
        removeFile();
        const auto forked = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (!engine::Preferences().Open(storePath)) _exit(2);
            ShopManager::LoadBI();
            PlayerInfoManager::SetMoney(kStartMoney);
            info->SaveAllInfoValues();
            engine::Preferences().Flush();
            do {
                for (GameItemAccessory* hat : hats) {
                    ShopManager::Give(*hat, false);
                    ShopManager::Give(boost, false);
                    store.Buy(&rounds);
                }
            } while (killAfter);
            _exit(0);
        }
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        runTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - forked);
        EXPECT_TRUE(engine::Preferences().Open(storePath));
        return WIFSIGNALED(status);
    };
    const auto check = [&](int trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ShopManager::LoadBI();
        PlayerStoreProfile::LoadLoadout();
        const auto hat = PlayerStoreProfile::CurrentLoadout.Skin.find("HatID");
        if (hat != PlayerStoreProfile::CurrentLoadout.Skin.end() && hat->second != 0) {
            EXPECT_TRUE(ShopManager::BoughtItemsCoins().Contains(hat->second)) << "worn " << hat->second << ", not owned";
        }
        const int32_t bought = ShopManager::GetBIValue(60, false);
        const auto money = BaseProfile::ResolveValueWitoutDefault<int32_t>("MoneyPlayerInfo");
        if (money) {
            EXPECT_EQ(*money + 7 * bought, kStartMoney) << bought << " rounds held";
        } else {
            EXPECT_EQ(bought, 0);
        }
        const int32_t units = ShopManager::GetBIValue(50, false);
        const auto duration = BaseProfile::ResolveValueWitoutDefault<int32_t>(boost.DurationKey());
        const auto start = BaseProfile::ResolveValueWitoutDefault<int64_t>(boost.CdStartKey());
        if (units == 0) {
            EXPECT_FALSE(duration || start);
        } else {
            EXPECT_EQ(duration, std::optional<int32_t>(60 * units));
            EXPECT_TRUE(start.has_value());
        }
        ShopManager::BoughtItemsCoins().Clear();
        ShopManager::BoughtItemsGems().Clear();
        PlayerStoreProfile::CurrentLoadout = startLoadout;
    };

    // A round measures the span the kills fall in: most land in the first round, where each
    // purchase equips a new outfit.
    ASSERT_FALSE(run(std::nullopt));
    const std::chrono::microseconds span = runTime;
    check(0);
    ASSERT_EQ(ShopManager::GetBIValue(50, false), 0) << "the check leaves this process as it was";

    std::mt19937 random(39);
    std::uniform_int_distribution<int64_t> moment(0, std::max<int64_t>(span.count(), 1));
    for (int trial = 1; trial <= 200 && !HasFailure(); ++trial) {
        ASSERT_TRUE(run(std::chrono::microseconds(moment(random))));
        check(trial);
    }
    engine::Preferences().Close();
    removeFile();
}

}  // namespace
