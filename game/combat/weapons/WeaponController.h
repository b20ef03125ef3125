#pragma once
// The weapons of one armed humanoid (the hero and the city's human characters). It owns the
// loadout set of slots, whose weapons are pooled copies parked under per-slot placeholders,
// and a plain list for characters that switch by index or by kind; exactly one weapon is
// current. Gameplay never fires a weapon: it stores a request here (Attack), and the attack
// animation's action point carries it out (AttackWithWeapon from the shooting states,
// MeleeWeaponAttack from the melee states). Every hit comes back through the weapon's damage
// callback and ends in the victim's OnHit; the hero's melee hits are scaled by his stat.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/weapons/AttackTargetParameters.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponArchetype.h"
#include "game/combat/weapons/WeaponSet.h"
#include "game/combat/weapons/WeaponSlotTypes.h"
#include "game/combat/weapons/WeaponTypes.h"
#include "game/player/body/Human.h"
#include "game/player/body/MeleeAttackState.h"
#include "game/shell/PlayerStoreProfile.h"

namespace game {

class RangedWeapon;

class WeaponController : public engine::Component {
public:
    // --- fields, in declaration order
    engine::Ref<engine::SceneObject> weaponHolder;
    engine::Ref<engine::SceneObject> phone;
    bool DebugLog = false;
    // Plays attack and reload sounds.
    engine::Ref<engine::AudioSource> AudioSource;
    // The character.
    engine::Ref<HitEntity> Owner;
    // The HUD ammunition read-out and weapon icon (the hero only).
    engine::Ref<engine::Text> AmmoText;
    engine::Ref<engine::Image> WeaponImage;
    std::vector<engine::Ref<Weapon>> Weapons;
    engine::Ref<Weapon> StartWeapon;
    game::WeaponSet WeaponSet;
    engine::Ref<Weapon> currentWeapon;
    int32_t currentSlotIndex = 0;
    int32_t currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    engine::Ref<PlayerStoreProfile> playerProfile;
    // The hero's body, when this controller is his.
    engine::Ref<Human> player;
    // The hero's melee damage factor (his stat; 1 until it is read).
    float meleeWeaponDamageMultipler = 1.f;
    engine::Ref<engine::Image> shootBtn;
    engine::SpritePtr fistSprite;
    // Frames of the chosen and the other weapon-wheel slots.
    engine::SpritePtr select;
    engine::SpritePtr unSelect;

    // The most recently created controller.
    static WeaponController* instance() { return lastCreated.Live(); }
    // The hero's controller (on the hero's object), or null.
    static WeaponController* OfHero();

    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }

    void OnCreate() override;

    // --- set-up and teardown
    // Once, by the hero's set-up: the fists, the owner ("Can't find owner!"), the HUD text
    // ("AmmoText is not set"), in-game sound, no stored request, the exit-to-menu listener.
    void Initialization();
    void OnExitToMenu();
    void Deinitialization();

    // --- choosing the current weapon
    // Makes the current weapon current: icon, object, Init, the two callbacks (replacing what
    // was there), and for a magazine gun the ammunition callbacks and read-out.
    void InitWeapon();
    void DeInitWeapon(Weapon* weapon);
    // The fists slot's weapon (the slot of type None).
    void ActivateFists();
    void LostCurrentWeapon();
    // The weapon wheel's choice; an empty slot keeps the current weapon.
    void ChooseSlot(int32_t slotIndex);
    void InitWeapon(int32_t index);
    // Selects Weapons[index modulo the count].
    void GetWeapon(int32_t index);
    // Selects the first weapon whose object has the name, else the first weapon.
    void GetWeapon(const std::string& name);
    void SwitchWeapon(bool right);
    // The first weapon of that kind (guns with ammunition only); false for fewer than two.
    bool ActivateWeaponByType(WeaponArchetype archetype);
    void AddWeaponInList(Weapon* weapon);
    void RemoveWeaponFromList(Weapon* weapon);
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const { return weapon && weapon == CurrentWeapon(); }
    void HideWeapon();
    void ShowWeapon();
    // An empty magazine is refilled at once (getting up, leaving a vehicle).
    void CheckReloadOnWakeUp();
    // The hero's melee stats: the damage factor, and the melee weapon in slot 0.
    void UpdatePlayerStats();
    void ChangeMeleeSpriteForWater() {}
    void Aim() {}
    void Hold() {}

    // --- the attack request
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(const glm::vec3& direction);
    // Carries the stored request out at the next pass of delayed calls.
    void AttackWithWeapon();
    void InvokedAttack();
    void MeleeWeaponAttack(MeleeAttackState attackState);

    // --- callbacks from the current weapon
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                            const glm::vec3& hitVector, float defenceReduction);
    // The attack sound; for guns the muzzle flash, and for the hero's the camera's fire kick.
    void PerformAttackEvent(Weapon* weapon);
    // The muzzle effect of the gun's kind at its muzzle, when the scene has a weapon manager.
    void MakeShotFlash(const RangedWeapon& gun);
    void MakeShotFireKick(const RangedWeapon& gun);
    void RechargeStarted(Weapon* weapon);
    void AmmoChanged(Weapon* weapon);
    void UpdateAmmoText(RangedWeapon* rangedWeapon);
    void UpdateAmmoText();

    // --- the loadout
    static WeaponSlotTypes GetTargetSlot(const Weapon& weapon);
    static WeaponSlotTypes GetTargetSlot(WeaponTypes type);
    bool WeaponSlotIsEmpty(int32_t index) const { return WeaponSet.SlotIsEmpty(index); }
    // Puts the item's weapon into the slot and returns the item stored there before (0 when
    // none); -1 when the set is locked or the slot is out of range. A temporary weapon is not
    // saved and has an endless reserve. The item is its catalogue ID and weapon template.
    int32_t EquipWeapon(int32_t itemId, Weapon* weaponTemplate, int32_t slotIndex, bool temporary);
    template <class Item>
    int32_t EquipWeapon(const Item& weaponItem, int32_t slotIndex, bool temporary) {
        return EquipWeapon(weaponItem.ID, weaponItem.Weapon.Get(), slotIndex, temporary);
    }
    // The slot's old copy goes back to the pool; a new copy of its template waits, switched
    // off, under the slot's placeholder.
    void UpdateWeaponSlotPlaceholder(int32_t slotIndex);
    void UnEquipWeapon(int32_t slotIndex);
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("weaponHolder", &WeaponController::weaponHolder);
        v.Field("phone", &WeaponController::phone);
        v.Field("DebugLog", &WeaponController::DebugLog);
        v.Field("AudioSource", &WeaponController::AudioSource);
        v.Field("Owner", &WeaponController::Owner);
        v.Field("AmmoText", &WeaponController::AmmoText);
        v.Field("WeaponImage", &WeaponController::WeaponImage);
        v.Field("Weapons", &WeaponController::Weapons);
        v.Field("StartWeapon", &WeaponController::StartWeapon);
        v.Field("WeaponSet", &WeaponController::WeaponSet);
        v.Field("meleeWeaponDamageMultipler", &WeaponController::meleeWeaponDamageMultipler);
        v.Field("shootBtn", &WeaponController::shootBtn);
        v.Field("fistSprite", &WeaponController::fistSprite);
        v.Field("select", &WeaponController::select);
        v.Field("unSelect", &WeaponController::unSelect);
        v.Method("InvokedAttack", &WeaponController::InvokedAttack);
        v.Method("Initialization", &WeaponController::Initialization);
    }

private:
    // This controller's owner is the hero.
    bool IsHero() const;
    // Makes `weapon` current after putting the current one away.
    void MakeCurrent(Weapon* weapon);
    // The slot's copy back to the pool (put away first when it is in hand).
    void ReturnSlotInstance(WeaponSlot& slot);

    static inline engine::Ref<WeaponController> lastCreated;
};

}  // namespace game
