/*
 * Equips and removes items for the player and redraws the bodies to match. EquipItem dispatches on
 * an item's Type to the weapon, outfit, ability, pack, bonus, power-up or vehicle path, and the
 * outfit path writes identifiers into PlayerStoreProfile::CurrentLoadout before drawing from it.
 * Init must load that loadout before EquipAll replays it. Outfits and abilities pull each other
 * along, with flags that stop the calls from circling. Hooks run along the way may destroy
 * objects, so the code holds engine::Ref and asks again after such calls.
 */
#include "game/progress/equipping/StuffManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/progress/catalogue/GameItemAmmo.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/catalogue/GameItemPack.h"
#include "game/progress/powerups/GameItemPowerUp.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/progress/equipping/PlayerAbilityManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/equipping/StuffHelper.h"
#include "game/progress/equipping/VehicleGarage.h"
#include "game/runtime/SceneInstance.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::StuffManager, "StuffManager");

namespace game {

namespace {

// The loadout keys that UpdateAllAccesories walks, in this order. A key that
// Loadout::SkinSlotFromKey does not know is passed over without drawing.
constexpr std::array<const char*, 11> kAccessoryKeys = {
    "HatID",     "MaskID",      "GlassID",    "LeftBraceletID", "RightBraceletID", "LeftHuckleID",
    "RightHuckleID", "LeftPalmID", "RightPalmID", "LeftToeID",   "RightToeID",
};

// Identifier 0 stands for an empty place, so it gives null without a lookup. Null also covers a
// missing catalogue and an unknown identifier.
GameItem* CatalogueItem(int32_t id) {
    if (id == 0) return nullptr;
    const ItemsManager* catalogue = ItemsManager::Instance();
    return catalogue ? catalogue->GetItem(id) : nullptr;
}

WeaponController* DefaultWeapons() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->DefaultWeaponController() : nullptr;
}

// The first key of the map holding the identifier.
template <class Map>
bool FindKey(const Map& map, int32_t id, std::string& key) {
    // If several keys hold the identifier, the first in the map's iteration order wins. On a miss,
    // key keeps its earlier content.
    for (const auto& [k, value] : map) {
        if (value == id) {
            key = k;
            return true;
        }
    }
    return false;
}

// A slot without a loadout key and a key without an entry both read as 0, the same as an
// explicitly emptied place.
int32_t SkinValue(const Loadout& loadout, SkinSlot slot) {
    const auto key = Loadout::KeyFromSkinSlot.find(slot);
    if (key == Loadout::KeyFromSkinSlot.end()) return 0;
    const auto value = loadout.Skin.find(key->second);
    return value == loadout.Skin.end() ? 0 : value->second;
}

// The identifier into the loadout's key of every slot (0 empties them).
void WriteSkinSlots(Loadout& loadout, const std::vector<SkinSlot>& slots, int32_t id) {
    // Slots that have no loadout key are passed over. Emptying stores a 0 under the key and does
    // not erase the entry.
    for (const SkinSlot slot : slots)
        if (const auto key = Loadout::KeyFromSkinSlot.find(slot); key != Loadout::KeyFromSkinSlot.end())
            loadout.Skin[key->second] = id;
}

void RefreshStore() { ShopManager::UpdateInfo(); }

// Returns by value so that a loop runs over its own list. Equipping and removing run hooks that
// could change or destroy the item owning the original vector; the temporary lives until the loop
// ends.
template <class T>
std::vector<engine::Ref<T>> Copy(const std::vector<engine::Ref<T>>& refs) {
    return refs;
}

void ShowRenderer(engine::SkinnedMeshRenderer& renderer, const GameItemClothes& clothes) {
    renderer.Owner().SetActive(true);
    renderer.SharedMesh = clothes.SkinMesh;
    renderer.SharedMaterials = clothes.SkinMaterials;
}

}  // namespace

// --- the manager -----------------------------------------------------------------------------

StuffManager* StuffManager::Instance() { return FindSceneInstance(instance); }

void StuffManager::OnCreate() { instance.Reset(this); }

void StuffManager::OnDestroy() { activePowerUps.clear(); }

StuffHelper* StuffManager::CurrentHelper() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->DefaultStuffHelper() : nullptr;
}

StuffHelper* StuffManager::CurrentHelperRagdoll() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->DefaultRagdollStuffHelper() : nullptr;
}

// The order matters: EquipAll reads CurrentLoadout, so the stored loadout has to be in place
// first.
void StuffManager::Init() {
    instance.Reset(this);
    PlayerStoreProfile::LoadLoadout();
    EquipAll();
}

void StuffManager::EquipAll() {
    // Without a player body nothing is equipped, weapons included.
    if (!CurrentHelper()) return;
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    // Both maps are copied because equipping writes to the loadout while these loops are still
    // running.
    const std::vector<std::pair<std::string, int32_t>> weapons(loadout.Weapons.begin(), loadout.Weapons.end());
    const std::vector<std::pair<std::string, int32_t>> skins(loadout.Skin.begin(), loadout.Skin.end());
    const engine::Ref<StuffManager> self(this);
    for (const auto& [key, id] : weapons) {
        const int32_t slot = Loadout::WeaponSlotFromKey(key);
        if (slot < 0) {
            engine::Log::Warning("StuffManager: the loadout's weapon key \"" + key + "\" names no weapon slot; skipped");
            continue;
        }
        // equipOnly is true because the weapon is already in the loadout: with false, EquipWeapon
        // would find it there and take it off. An empty entry gives a null item, which EquipWeapon
        // ignores.
        EquipWeapon(dynamic_cast<GameItemWeapon*>(CatalogueItem(id)), slot, true);
        // Equipping can destroy this manager; the loop stops then and does not go on using it.
        if (!self.Live()) return;
    }
    // An outfit place holds outfits: a stored entry naming anything else (a power-up would
    // start at every scene start) is skipped.
    for (const auto& [key, id] : skins) {
        GameItem* item = CatalogueItem(id);
        if (!item) continue;
        auto* skin = dynamic_cast<GameItemSkin*>(item);
        if (!skin) {
            engine::Log::Warning("StuffManager: the loadout's outfit entry \"" + key + "\" holds " + std::to_string(id) +
                                 ", which is no outfit; skipped");
            continue;
        }
        // An outfit covering three places is stored under three keys and so passes here three
        // times. equipOnly keeps the repeats from toggling it off.
        EquipItem(skin, true);
        if (!self.Live()) return;
    }
}

// --- by kind ---------------------------------------------------------------------------------

void StuffManager::EquipItem(GameItem* item, bool equipOnly) {
    if (!item) return;
    // Type chooses the branch and the cast confirms the class, so an item whose Type and class
    // disagree is logged and left unequipped.
    switch (item->Type) {
        case ItemsTypes::Weapon:
            if (auto* weapon = dynamic_cast<GameItemWeapon*>(item)) WeaponStep(*weapon, equipOnly);
            else engine::Log::Warning("Trying to proceed unknown item as weapon.");
            return;
        case ItemsTypes::PatronContainer:
            if (auto* ammo = dynamic_cast<GameItemAmmo*>(item)) {
                if (AmmoManager* store = AmmoManager::Instance()) store->UpdateAmmo(ammo->AmmoType);
            } else {
                engine::Log::Warning("Trying to proceed unknown item as ammo.");
            }
            break;
        case ItemsTypes::Clothes:
        case ItemsTypes::Accessory:
            if (auto* skin = dynamic_cast<GameItemSkin*>(item)) {
                if (AlredyEquiped(skin) && !equipOnly) UnequipSkin(skin, true, false);
                else EquipSkin(skin, false);
            } else {
                engine::Log::Warning("Trying to proceed unknown item as skin.");
            }
            return;
        case ItemsTypes::Ability:
            if (auto* ability = dynamic_cast<GameItemAbility*>(item)) {
                // A worn ability comes off together with its skins. One not worn needs a slot
                // index for EquipAbility, which is not known here, so the store's dialog is opened
                // for it.
                if (AlredyEquiped(ability)) UnequipAbility(ability, true);
                else ShopManager::OpenDialogPanel(ability);
            } else {
                engine::Log::Warning("Trying to proceed unknown item as ability.");
            }
            return;
        case ItemsTypes::Pack:
            if (auto* pack = dynamic_cast<GameItemPack*>(item)) {
                // The pack itself is not equipped; its items are handed to ShopManager::Give one
                // by one, skipping references that no longer resolve.
                for (const engine::Ref<GameItem>& packed : Copy(pack->PackedItems))
                    if (GameItem* each = packed.Get()) ShopManager::Give(*each, false);
            } else {
                engine::Log::Warning("Trying to proceed unknown item as ItemPack.");
            }
            break;
        case ItemsTypes::Bonus:
            if (auto* bonus = dynamic_cast<GameItemBonus*>(item)) {
                PlayerInfoManager* info = PlayerInfoManager::Instance();
                if (!info) break;
                // A VIP bonus can only raise the level: a bonus of 2 leaves level 3 alone, while a
                // bonus of 4 sets it to 4.
                if (bonus->BonusType == BonusTypes::VIP) {
                    if (bonus->BonusValue > info->GetInfoValue(PlayerInfoType::VipLvL))
                        info->SetInfoValue(PlayerInfoType::VipLvL, bonus->BonusValue);
                } else if (bonus->BonusType == BonusTypes::Money) {
                    // Summed in 64 bits: near the cap a 32-bit sum would wrap negative.
                    const int32_t money = info->GetInfoValue(PlayerInfoType::Money);
                    info->SetInfoValue(PlayerInfoType::Money, PlayerInfoManager::AddSaturated(money, bonus->BonusValue));
                }
            } else {
                engine::Log::Warning("Trying to proceed unknown item as bonus.");
            }
            break;
        case ItemsTypes::PowerUp:
            if (auto* powerUp = dynamic_cast<GameItemPowerUp*>(item)) {
                if (powerUp->isActive) powerUp->Deactivate();
                else powerUp->Activate();
            } else {
                engine::Log::Warning("Trying to proceed unknown item as PowerUp.");
            }
            break;
        case ItemsTypes::Vehicle: ProceedVehicle(item); break;
        default: engine::Log::Error("Unknown item type"); break;
    }
    PlayerStoreProfile::SaveLoadout();
}

// Decides in order: take off a weapon in the loadout, else show the dialog when the store is open,
// else put it into a free slot of its type. When no slot is free it does nothing, so a held weapon
// is not displaced.
void StuffManager::WeaponStep(GameItemWeapon& item, bool equipOnly) {
    std::string key;
    // The test for ID 0 is needed because empty loadout entries hold 0, and such an item would
    // seem to stand in one of them.
    if (FindKey(PlayerStoreProfile::CurrentLoadout.Weapons, item.ID, key) && item.ID != 0 && !equipOnly) {
        UnequipWeapon(key);
        return;
    }
    if (ShopManager::IsOpen()) {
        ShopManager::OpenDialogPanel(&item);
        return;
    }
    if (!CanEquipInstantly(&item, false)) return;
    WeaponController* weapons = DefaultWeapons();
    const Weapon* weapon = item.Weapon.Get();
    if (!weapons || !weapon) return;
    const int32_t slot = weapons->WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(*weapon));
    // The weapon can still be found worn here when equipOnly made the first check pass it by; this
    // keeps it from going into a second slot.
    if (slot == -1 || AlredyEquiped(&item)) return;
    EquipWeapon(&item, slot, false);
}

// --- weapons ---------------------------------------------------------------------------------

void StuffManager::EquipWeapon(GameItemWeapon* weaponItem, int32_t slotIndex, bool equipOnly) {
    if (!weaponItem) return;
    WeaponController* weapons = DefaultWeapons();
    if (!weapons) return;
    std::string key;
    if (weaponItem->ID != 0 && FindKey(PlayerStoreProfile::CurrentLoadout.Weapons, weaponItem->ID, key) && !equipOnly) {
        const int32_t from = Loadout::WeaponSlotFromKey(key);
        weapons->UnEquipWeapon(from);
        if (from == slotIndex) {
            RefreshStore();
            return;
        }
    }
    weapons->EquipWeapon(*weaponItem, slotIndex, false);
    // A replay of the stored loadout ends here, without a save or a store refresh for each weapon.
    if (equipOnly) return;
    PlayerStoreProfile::SaveLoadout();
    RefreshStore();
}

// Works from the loadout key, not the item, and does without the controller when there is none;
// the store refresh and the save still happen.
void StuffManager::UnequipWeapon(const std::string& slotKey) {
    if (WeaponController* weapons = DefaultWeapons()) weapons->UnEquipWeapon(Loadout::WeaponSlotFromKey(slotKey));
    RefreshStore();
    PlayerStoreProfile::SaveLoadout();
}

// --- outfits ---------------------------------------------------------------------------------

void StuffManager::RedrawBodies() {
    StuffHelper* body = CurrentHelper();
    StuffHelper* ragdoll = CurrentHelperRagdoll();
    if (!body) return;
    // The ragdoll is checked again before each use. A null must not be passed on, because the
    // update methods take a null helper to mean the current body and would redraw that one
    // instead.
    const engine::Ref<StuffHelper> ragdollRef(ragdoll);
    UpdateAllAccesories(body, nullptr);
    if (StuffHelper* r = ragdollRef.Get()) UpdateAllAccesories(r, nullptr);
    if (StuffHelper* b = CurrentHelper()) UpdateClothes(b, nullptr);
    if (StuffHelper* r = ragdollRef.Get()) UpdateClothes(r, nullptr);
}

// Clears whatever is worn in the places the skin needs, writes its identifier to them, then brings
// its related accessories. withoutUpdate skips only the redraw, not the save, so nested calls
// leave one redraw to the outermost call.
void StuffManager::EquipSkin(GameItemSkin* skin, bool withoutUpdate) {
    if (!skin) return;
    const engine::Ref<GameItemSkin> self(skin);
    // Copied because removing worn items can run ability hooks that destroy the skin while its
    // places are being walked.
    const std::vector<SkinSlot> slots = skin->OccupiedSlots;
    for (const SkinSlot slot : slots) {
        auto* worn = dynamic_cast<GameItemSkin*>(ItemInSkinSlot(slot));
        // The displaced item leaves all its places and takes its abilities with it. The skin
        // itself is exempt, so equipping it again does not strip it first.
        if (worn && worn != skin) UnequipSkin(worn, true, true);
        if (!self.Get()) return;
    }
    // Has to follow the removals, which write 0. If item 5 is worn on Body and Arms and item 8
    // needs Arms and Hands, removal zeroes Body and Arms, then 8 goes into Arms and Hands, and
    // Body stays 0.
    WriteSkinSlots(PlayerStoreProfile::CurrentLoadout, slots, skin->ID);
    if (auto* clothes = dynamic_cast<GameItemClothes*>(skin))
        for (const engine::Ref<GameItemAccessory>& accessory : Copy(clothes->RelatedAccesories))
            EquipSkin(accessory.Get(), true);
    if (!withoutUpdate) RedrawBodies();
    PlayerStoreProfile::SaveLoadout();
}

// Writes 0 to the skin's places, removes related accessories without drawing, redraws once unless
// told not to, and finally takes off related abilities if withAbility is set.
void StuffManager::UnequipSkin(GameItemSkin* skin, bool withAbility, bool withoutUpdate) {
    if (!skin) return;
    const engine::Ref<GameItemSkin> self(skin);
    WriteSkinSlots(PlayerStoreProfile::CurrentLoadout, skin->OccupiedSlots, 0);
    if (auto* clothes = dynamic_cast<GameItemClothes*>(skin))
        for (const engine::Ref<GameItemAccessory>& accessory : Copy(clothes->RelatedAccesories))
            UnequipSkin(accessory.Get(), true, true);
    if (!withoutUpdate) RedrawBodies();
    // UnequipAbility gets withSkin false here, and it calls back with withAbility false. These two
    // flags keep a skin and an ability that name each other from removing one another endlessly.
    if (withAbility)
        if (GameItemSkin* still = self.Get())
            for (const engine::Ref<GameItemAbility>& ability : Copy(still->RelatedAbilitys))
                UnequipAbility(ability.Get(), false);
    PlayerStoreProfile::SaveLoadout();
}

// --- abilities -------------------------------------------------------------------------------

void StuffManager::EquipAbility(GameItemAbility* abilityItem, int32_t slotIndex) {
    if (!abilityItem) return;
    const engine::Ref<GameItemAbility> self(abilityItem);
    PlayerAbilityManager::AddAbility(abilityItem, slotIndex);
    if (GameItemAbility* still = self.Get())
        for (const engine::Ref<GameItemSkin>& skin : Copy(still->RelatedSkins)) EquipSkin(skin.Get(), false);
}

// With withSkin, the related skins come off after the ability has left its slot.
void StuffManager::UnequipAbility(GameItemAbility* abilityItem, bool withSkin) {
    if (!abilityItem) return;
    const engine::Ref<GameItemAbility> self(abilityItem);
    PlayerAbilityManager::RemoveAbility(abilityItem);
    if (!withSkin) return;
    GameItemAbility* still = self.Get();
    if (!still) return;
    for (const engine::Ref<GameItemSkin>& skin : Copy(still->RelatedSkins)) {
        GameItemSkin* each = skin.Get();
        // If two equipped abilities relate to the same skin, removing the first keeps the skin on,
        // and removing the second takes it off.
        if (each && PlayerAbilityManager::SkinCanBeRemoved(each, self.Get())) UnequipSkin(each, false, false);
    }
}

// --- questions -------------------------------------------------------------------------------

bool StuffManager::CanEquipInstantly(const GameItem* item, bool onBuy) {
    if (!item) return false;
    switch (item->Type) {
        case ItemsTypes::Clothes:
        case ItemsTypes::Accessory:
        case ItemsTypes::Vehicle: return true;
        case ItemsTypes::Weapon: {
            if (onBuy) return true;
            const auto* weaponItem = dynamic_cast<const GameItemWeapon*>(item);
            const Weapon* weapon = weaponItem ? weaponItem->Weapon.Get() : nullptr;
            const WeaponController* weapons = DefaultWeapons();
            return weapon && weapons &&
                   weapons->WeaponSet.GetEmptySlotOfTypeInt(WeaponController::GetTargetSlot(*weapon)) != -1;
        }
        default: return false;
    }
}

// Hands the vehicle to the garage and does nothing when there is none. The save follows in
// EquipItem.
void StuffManager::ProceedVehicle(GameItem* item) {
    auto* vehicle = dynamic_cast<GameItemVehicle*>(item);
    if (!vehicle) {
        engine::Log::Warning("Trying to proceed unknown item as vehicle.");
        return;
    }
    if (VehicleGarage* garage = VehicleGarage::Instance()) garage->SetVehicle(vehicle);
}

bool StuffManager::AlredyEquiped(const GameItem* item) {
    std::string key;
    return AlredyEquiped(item, key);
}

// key is filled only when the item is found in the loadout's weapon or outfit map. For power-ups,
// vehicles and abilities it stays empty even when the answer is true.
bool StuffManager::AlredyEquiped(const GameItem* item, std::string& key) {
    key.clear();
    if (!item) return false;
    switch (item->Type) {
        case ItemsTypes::PowerUp: {
            const auto* powerUp = dynamic_cast<const GameItemPowerUp*>(item);
            return powerUp && powerUp->isActive;
        }
        // A vehicle is worn when the garage's bay holds it.
        case ItemsTypes::Vehicle: {
            const auto* vehicle = dynamic_cast<const GameItemVehicle*>(item);
            const VehicleGarage* garage = VehicleGarage::Instance();
            return vehicle && garage && garage->Keeps(*vehicle);
        }
        case ItemsTypes::Ability:
            // An item of another class casts to null, which IsAbilityAdded answers with false.
            return PlayerAbilityManager::IsAbilityAdded(dynamic_cast<const GameItemAbility*>(item));
        default: break;
    }
    // Identifier 0 marks the empty entries: no item is worn as 0.
    if (item->ID == 0) return false;
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    // Weapons are searched first, and the outfit map only if that fails; key then names the entry
    // in whichever map matched.
    return FindKey(loadout.Weapons, item->ID, key) || FindKey(loadout.Skin, item->ID, key);
}

int32_t StuffManager::IDInSkinSlot(SkinSlot slot) { return SkinValue(PlayerStoreProfile::CurrentLoadout, slot); }

GameItem* StuffManager::ItemInSkinSlot(SkinSlot slot) { return CatalogueItem(IDInSkinSlot(slot)); }

bool StuffManager::SkinSlotIsEmpty(SkinSlot slot) { return IDInSkinSlot(slot) == 0; }

// Without a weapon controller a slot counts as empty.
bool StuffManager::WeaponSlotIsEmpty(int32_t index) {
    const WeaponController* weapons = DefaultWeapons();
    return !weapons || weapons->WeaponSlotIsEmpty(index);
}

// Lists the worn items that the given skin would push out of its secondary places. An item that is
// no skin gives a warning and an empty list.
std::vector<GameItem*> StuffManager::GetSkinConflicts(const GameItem* item) {
    std::vector<GameItem*> conflicts;
    const auto* skin = dynamic_cast<const GameItemSkin*>(item);
    if (!skin) {
        engine::Log::Warning("Trying to proceed unknown item as skin or accessory.");
        return conflicts;
    }
    // Starts at 1 because replacing what is worn in the first place is an ordinary swap, not a
    // conflict. A worn item with the same main slot is left out for the same reason.
    for (size_t i = 1; i < skin->OccupiedSlots.size(); ++i) {
        auto* worn = dynamic_cast<GameItemSkin*>(ItemInSkinSlot(skin->OccupiedSlots[i]));
        if (worn && worn->MainSlot() != skin->MainSlot()) conflicts.push_back(worn);
    }
    return conflicts;
}

// --- drawing ---------------------------------------------------------------------------------

void StuffManager::UpdateAllAccesories(StuffHelper* customHelper, const Loadout* customLoadout) {
    StuffHelper* helper = customHelper ? customHelper : CurrentHelper();
    if (!helper) return;
    const engine::Ref<StuffHelper> helperRef(helper);
    // Taken as a copy, so changes made to the loadout while models are destroyed and created do
    // not affect this pass.
    const Loadout loadout = customLoadout ? *customLoadout : PlayerStoreProfile::CurrentLoadout;
    for (const char* key : kAccessoryKeys) {
        StuffHelper* live = helperRef.Get();
        if (!live) return;
        UpdateOneAccesory(*live, loadout, key);
    }
}

// Redraws a single attachment point from one loadout key. An empty entry, or an item that is no
// accessory, leaves the point cleared.
void StuffManager::UpdateOneAccesory(StuffHelper& targetHelper, const Loadout& targetLoadout, const std::string& key) {
    const auto slot = Loadout::SkinSlotFromKey.find(key);
    if (slot == Loadout::SkinSlotFromKey.end()) return;
    engine::Transform* placeholder = targetHelper.GetPlaceholder(slot->second);
    const auto value = targetLoadout.Skin.find(key);
    const auto* accessory =
        dynamic_cast<const GameItemAccessory*>(CatalogueItem(value == targetLoadout.Skin.end() ? 0 : value->second));
    ClearPlaceholder(placeholder);
    // An accessory covering several places is stored under each of their keys, but its model is
    // created only at its main slot. One occupying LeftBracelet and RightBracelet with
    // LeftBracelet as main appears once, on the left.
    if (accessory && accessory->HasMainSlot() && accessory->MainSlot() == slot->second)
        ClotheAnAccessory(*accessory, placeholder);
}

void StuffManager::ClearPlaceholder(engine::Transform* placeholder) {
    if (!placeholder) return;
    // Works on its own list of children, since destroying them may alter the placeholder's list
    // during the loop.
    const std::vector<engine::Transform*> children = placeholder->Children();
    for (engine::Transform* child : children) child->Owner().GetWorld().Destroy(&child->Owner());
}

// A missing model is logged as an error, while a missing placeholder is passed over silently: the
// body simply has no such point.
void StuffManager::ClotheAnAccessory(const GameItemAccessory& accessory, engine::Transform* placeholder) {
    const engine::SceneObject* model = accessory.ModelPrefab.Get();
    if (!model) {
        engine::Log::Error("Accesorry model doesn't exist.");
        return;
    }
    if (!placeholder) return;
    engine::SceneObject& copy = placeholder->Owner().GetWorld().Instantiate(*model, placeholder);
    engine::Transform& t = copy.GetTransform();
    // Resets the copy to zero offset, identity rotation (glm::quat takes w first) and unit scale,
    // so it takes its pose entirely from the placeholder.
    t.SetLocalPosition(glm::vec3(0.f));
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    t.SetLocalScale(glm::vec3(1.f));
}

// Switches the renderer's object off and leaves its mesh and materials as they are. Slots without
// a renderer are ignored.
void StuffManager::ClearSkinSlot(SkinSlot slot, StuffHelper& helper) {
    if (engine::SkinnedMeshRenderer* renderer = helper.SlotRenderers.GetRenderer(slot)) renderer->Owner().SetActive(false);
}

// Dresses a body in two passes: the worn clothes first, then the body's default clothes where
// nothing worn covers their places. Null arguments have the same meaning as in
// UpdateAllAccesories.
void StuffManager::UpdateClothes(StuffHelper* customHelper, const Loadout* customLoadout) {
    StuffHelper* helper = customHelper ? customHelper : CurrentHelper();
    if (!helper) return;
    // A copy: switching renderers on runs their objects' hooks.
    const Loadout loadout = customLoadout ? *customLoadout : PlayerStoreProfile::CurrentLoadout;
    const engine::Ref<StuffHelper> helperRef(helper);
    for (const auto& [key, id] : loadout.Skin) {
        helper = helperRef.Get();
        if (!helper) return;
        // The cast also filters the entries: empty places and accessories give null and are
        // skipped.
        const auto* clothes = dynamic_cast<const GameItemClothes*>(CatalogueItem(id));
        if (!clothes || !clothes->HasMainSlot()) continue;
        if (engine::SkinnedMeshRenderer* main = helper->SlotRenderers.GetRenderer(clothes->MainSlot()))
            ShowRenderer(*main, *clothes);
        // The mesh on the main slot stands in for the other places. Clothes listing Body, Arms and
        // Forearms show on the Body renderer and switch the Arms and Forearms renderers off.
        for (size_t i = 1; i < clothes->OccupiedSlots.size(); ++i) ClearSkinSlot(clothes->OccupiedSlots[i], *helper);
    }
    // Asked again because showing the last worn item may have run hooks that destroyed the body.
    helper = helperRef.Get();
    if (!helper) return;
    for (const engine::Ref<GameItemClothes>& ref : Copy(helper->DefaultClotheses)) {
        const GameItemClothes* fallback = ref.Get();
        helper = helperRef.Get();
        if (!helper) return;
        if (!fallback) continue;
        // One covered place rules out the whole default item. A default on Body and Arms is
        // skipped when something is worn on Arms, even if Body is empty in the loadout.
        const bool covered = std::any_of(fallback->OccupiedSlots.begin(), fallback->OccupiedSlots.end(),
                                         [&](SkinSlot slot) { return SkinValue(loadout, slot) != 0; });
        if (covered) continue;
        for (size_t i = 0; i < fallback->OccupiedSlots.size(); ++i) {
            engine::SkinnedMeshRenderer* renderer = helper->SlotRenderers.GetRenderer(fallback->OccupiedSlots[i]);
            if (!renderer) continue;
            // Only the first place can show the default's mesh; the rest are switched off. With
            // HideByDefault the first is switched off too, so the uncovered places show nothing.
            if (i == 0 && !fallback->HideByDefault) ShowRenderer(*renderer, *fallback);
            else renderer->Owner().SetActive(false);
        }
    }
}

}  // namespace game
