#pragma once
// Puts catalogue items on the hero and keeps the result in the stored loadout: weapons into
// the weapon controller's slots, clothes (meshes on the body's renderers) and accessories
// (models at placeholders), abilities into their slots, power-ups on and off, packs and
// bonuses granted, ammunition and the garage vehicle. Both the hero's body and his ragdoll are
// dressed alike. Every equip or unequip step saves the loadout.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/GameItemAbility.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/equipping/SkinSlot.h"

namespace engine {
class Transform;
}

namespace game {

class GameItemPowerUp;
class StuffHelper;
struct Loadout;

class StuffManager : public engine::Component {
public:
    // The running power-ups, in the order they were switched on; emptied with the manager's
    // object.
    static std::vector<engine::Ref<GameItemPowerUp>>& ActivePowerUps() { return activePowerUps; }

    // The registered manager while it lives, else the first one in the scene (then kept).
    static StuffManager* Instance();
    // The current player manager's dressing rigs of the hero's body and of his ragdoll.
    static StuffHelper* CurrentHelper();
    static StuffHelper* CurrentHelperRagdoll();

    // Registers itself, loads the loadout, then equips all of it.
    void Init();
    // Every weapon of the loadout into its slot, then every outfit item (unknown identifiers
    // and keys that name no weapon slot are skipped). Nothing without the hero's rig.
    void EquipAll();
    // The store's way in: an item of any kind taken on or off by its kind.
    void EquipItem(GameItem* item, bool equipOnly);
    // The weapon into the slot; onto the slot it stands in already (not equipOnly) takes it off.
    void EquipWeapon(GameItemWeapon* weaponItem, int32_t slotIndex, bool equipOnly);
    void UnequipWeapon(const std::string& slotKey);
    // The outfit item on every place it occupies (what stood there taken off first, with its
    // abilities), with its accessories.
    void EquipSkin(GameItemSkin* skin, bool withoutUpdate);
    void UnequipSkin(GameItemSkin* skin, bool withAbility, bool withoutUpdate);
    // The ability into the slot, then its outfit on.
    void EquipAbility(GameItemAbility* abilityItem, int32_t slotIndex);
    // The ability out; with its outfit, save the items another equipped ability needs.
    void UnequipAbility(GameItemAbility* abilityItem, bool withSkin);

    // A vehicle item goes to the garage's bay.
    static void ProceedVehicle(GameItem* item);
    // Whether the store equips the item right after it is given.
    static bool CanEquipInstantly(const GameItem* item, bool onBuy);
    static bool AlredyEquiped(const GameItem* item);
    // `key`: the first loadout key holding the item (empty when none).
    static bool AlredyEquiped(const GameItem* item, std::string& key);
    static int32_t IDInSkinSlot(SkinSlot slot);
    static GameItem* ItemInSkinSlot(SkinSlot slot);
    static bool SkinSlotIsEmpty(SkinSlot slot);
    static bool WeaponSlotIsEmpty(int32_t index);

    // Redraw one body from a loadout (none: the hero's rig, the current loadout).
    void UpdateAllAccesories(StuffHelper* customHelper, const Loadout* customLoadout);
    void UpdateClothes(StuffHelper* customHelper, const Loadout* customLoadout);
    void UpdateOneAccesory(StuffHelper& targetHelper, const Loadout& targetLoadout, const std::string& key);
    void ClearPlaceholder(engine::Transform* placeholder);
    void ClotheAnAccessory(const GameItemAccessory& accessory, engine::Transform* placeholder);
    void ClearSkinSlot(SkinSlot slot, StuffHelper& helper);
    // The worn outfit items the item would displace (an item may appear more than once).
    std::vector<GameItem*> GetSkinConflicts(const GameItem* item);

    void OnCreate() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V&) {}

private:
    void WeaponStep(GameItemWeapon& item, bool equipOnly);
    // Both redraws, for the hero's body and then for his ragdoll's.
    void RedrawBodies();
    static inline engine::Ref<StuffManager> instance;
    static inline std::vector<engine::Ref<GameItemPowerUp>> activePowerUps;
};

}  // namespace game
