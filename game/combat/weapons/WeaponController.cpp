/*
 * Keeps one weapon in a character's hands and links it to the HUD, the effects and the loadout.
 * Choosing a weapon mostly runs through MakeCurrent, which disarms the old one, stores the new
 * reference and arms it with callbacks that lead back here. An attack takes two steps: an Attack
 * call stores the method and target, then AttackWithWeapon has InvokedAttack pass them to the
 * weapon, whose callbacks bring back sound, flash and damage. Weapons come either from the slots
 * of WeaponSet, filled with pooled copies, or from the flat list Weapons; both share the same
 * current weapon.
 */
#include "game/combat/weapons/WeaponController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/FireKick.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/player/PlayerManager.h"
#include "game/progress/stats/StatsManager.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/BaseSoundController.h"
#include "game/services/AdsManager.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/Loadout.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/UIGame.h"

ENGINE_REGISTER_COMPONENT(game::WeaponController, "WeaponController");

namespace game {

void WeaponController::OnCreate() { lastCreated.Reset(this); }

WeaponController* WeaponController::OfHero() {
    HitEntity* hero = EntityManager::Instance().Player();
    return hero ? hero->GetComponent<WeaponController>() : nullptr;
}

// The owner is tested first, so a controller without an owner does not pass for the hero when
// there is no hero either and both pointers are null.
bool WeaponController::IsHero() const {
    const HitEntity* owner = Owner.Get();
    return owner && owner == EntityManager::Instance().Player();
}

// --- set-up and teardown -------------------------------------------------------------------

void WeaponController::Initialization() {
    playerProfile.Reset(GetComponent<PlayerStoreProfile>());
    player.Reset(GetComponent<Human>());
    ActivateFists();
    Owner.Reset(GetComponent<HitEntity>());
    if (!Owner) engine::Log::Warning("Can't find owner!");
    if (IsHero() && !AmmoText) engine::Log::Warning("AmmoText is not set");
    if (BaseSoundController* sound = GetComponent<BaseSoundController>()) sound->IsInGameSound = true;
    attackTargetParameters.AttackMethod = AttackMethod::None;
    if (UIGame* ui = UIGame::Instance()) ui->OnExitInMenu.Add(this, [this] { OnExitToMenu(); });
}

// The default hero's weapons, also while the hero plays another model.
void WeaponController::OnExitToMenu() {
    const PlayerManager* players = PlayerManager::Instance();
    if (players && players->DefaultWeaponController() == this) Deinitialization();
}

// Runs just the weapon's own DeInit, which for a gun puts the magazine back into the reserve.
// Unlike DeInitWeapon, it leaves the object active and does not clear the attack and damage
// callbacks here.
void WeaponController::Deinitialization() {
    if (Weapon* weapon = CurrentWeapon()) weapon->DeInit();
}

namespace {

// A gun with a magazine (not one that runs on energy): its ammunition shows on the HUD.
RangedWeapon* MagazineGun(Weapon& weapon) {
    // Null stands both for a weapon that is not a gun and for a gun with an energy cost, so
    // callers need a single test to decide whether a round count applies.
    auto* gun = dynamic_cast<RangedWeapon*>(&weapon);
    return gun && gun->EnergyCost == 0.f ? gun : nullptr;
}

void ShowWeaponImage(WeaponController& c, const Weapon& weapon) {
    if (engine::Image* icon = c.WeaponImage.Get()) {
        icon->Picture = weapon.image;
        icon->SetNativeSize();
    }
}

void ShowAmmoOf(WeaponController& c, Weapon& weapon) {
    RangedWeapon* gun = MagazineGun(weapon);
    // The text is switched either way, so the count of the last gun does not stay on screen when a
    // bat is taken out.
    if (engine::Text* text = c.AmmoText.Get()) text->SetEnabled(gun != nullptr);
    if (gun) c.UpdateAmmoText(gun);
}

// The weapon already in hand armed again as putting it away and taking it out would leave it:
// its swings over, its owner looked up again and its damage triggers disarmed, the icon and
// read-out its own; the callbacks it holds are the controller's already.
void RearmInHand(WeaponController& c, Weapon& weapon) {
    weapon.StopAllRoutines();
    weapon.Init();
    ShowWeaponImage(c, weapon);
    ShowAmmoOf(c, weapon);
}

}  // namespace

// --- choosing the current weapon -----------------------------------------------------------

void WeaponController::InitWeapon() {
    Weapon* weapon = CurrentWeapon();
    if (!weapon) return;
    ShowWeaponImage(*this, *weapon);
    // The object is switched on before Init and before the callbacks are set, undoing the
    // SetActive(false) of DeInitWeapon or of a freshly equipped copy.
    weapon->Owner().SetActive(true);
    weapon->Init();
    // The callbacks hold a reference and test it on each call rather than capturing this, because
    // the weapon is an object of its own and may still hold them when the controller is gone.
    const engine::Ref<WeaponController> self(this);
    weapon->PerformAttackEvent = [self](Weapon* w) {
        if (WeaponController* controller = self.Get()) controller->PerformAttackEvent(w);
    };
    weapon->InflictDamageEvent = [self](Weapon* w, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                                        const glm::vec3& hitVector, float defenceReduction) {
        if (WeaponController* controller = self.Get())
            controller->InflictDamageEvent(w, owner, victim, hitPos, hitVector, defenceReduction);
    };
    // Energy guns get neither callback, as they have no magazine to count or reload. DeInitWeapon
    // does not clear these two itself; the gun's DeInit drops them.
    if (RangedWeapon* gun = MagazineGun(*weapon)) {
        gun->AmmoChangedEvent = [self](Weapon* w) {
            if (WeaponController* controller = self.Get()) controller->AmmoChanged(w);
        };
        gun->RechargeStartedEvent = [self](Weapon* w) {
            if (WeaponController* controller = self.Get()) controller->RechargeStarted(w);
        };
    }
    // Comes last, so the read-out shows the count that Init left, including a magazine it has just
    // filled.
    ShowAmmoOf(*this, *weapon);
}

// Undoes InitWeapon. The attack and damage callbacks go first, so nothing the weapon does in
// DeInit can reach the controller through them, and the object is switched off only after DeInit
// has put its state in order. Null is accepted, which lets MakeCurrent run when nothing is in
// hand.
void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->PerformAttackEvent = nullptr;
    weapon->InflictDamageEvent = nullptr;
    weapon->DeInit();
    if (engine::Text* text = AmmoText.Get()) text->SetEnabled(false);
    weapon->Owner().SetActive(false);
}

void WeaponController::MakeCurrent(Weapon* weapon) {
    // The old weapon must be disarmed before the reference changes, because CurrentWeapon would
    // then give the new one and the old would stay visible with its callbacks set. Passing the
    // weapon already in hand disarms and arms it again.
    DeInitWeapon(CurrentWeapon());
    currentWeapon.Reset(weapon);
    InitWeapon();
}

void WeaponController::ActivateFists() {
    // A locked set keeps its weapon. It is armed again only if the HUD icon shows another picture,
    // and with no weapon or no icon nothing happens.
    if (WeaponSet.Locked) {
        const Weapon* weapon = CurrentWeapon();
        const engine::Image* icon = WeaponImage.Get();
        if (weapon && icon && icon->Picture != weapon->image) InitWeapon();
        return;
    }
    const WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None);
    Weapon* weapon = fists ? fists->WeaponInstance.Get() : nullptr;
    if (!weapon) {
        engine::Log::Warning("WeaponController: " + engine::Component::Owner().Name() + " has no fists slot with a weapon");
        return;
    }
    // Already in hand (a rope flight asks for the fists every step): armed again where it is.
    if (weapon == CurrentWeapon() && weapon->Owner().ActiveSelf()) {
        RearmInHand(*this, *weapon);
        return;
    }
    MakeCurrent(weapon);
}

void WeaponController::LostCurrentWeapon() {
    engine::Log::Info("LostCurrentWeapon LostCurrentWeapon");
    ActivateFists();
}

// Makes a slot's weapon current. A locked set, a missing slot or an empty one leaves the weapon in
// hand as it is, and the slot index is stored only once the change is made; EquipWeapon and
// UnEquipWeapon compare against it later.
void WeaponController::ChooseSlot(int32_t slotIndex) {
    if (WeaponSet.Locked) return;
    const WeaponSlot* slot = WeaponSet.Slot(slotIndex);
    Weapon* weapon = slot ? slot->WeaponInstance.Get() : nullptr;
    if (!weapon) {
        engine::Log::Warning("WeaponController: slot " + std::to_string(slotIndex) + " holds no weapon to choose");
        return;
    }
    MakeCurrent(weapon);
    currentSlotIndex = slotIndex;
    MyAdsScript::LogEvent("Weapon_Selected_" + std::string(engine::EnumName(weapon->WeaponNameInList)));
    MyAdsScript::LogEvent("Choose_Weapon_Wheel_Close");
    GamePrefs::RaiseHandleMap(true);
}

void WeaponController::InitWeapon(int32_t index) {
    // Disarming comes before GetWeapon because that call overwrites the current reference. With an
    // empty list GetWeapon changes nothing, so the same weapon is armed again.
    DeInitWeapon(CurrentWeapon());
    GetWeapon(index);
    InitWeapon();
}

void WeaponController::GetWeapon(int32_t index) {
    const int32_t count = int32_t(Weapons.size());
    if (count == 0) return;
    // Wraps in both directions. The second modulo is needed because C++ keeps the sign of the
    // dividend: with 3 weapons, index -1 gives -1, then 2, then 2, while index 3 gives 0.
    currentWeaponIndex = ((index % count) + count) % count;
    currentWeapon = Weapons[size_t(currentWeaponIndex)];
}

// Only selects the weapon; unlike MakeCurrent it neither disarms the old one nor arms the new. The
// first object with the name wins, and a name that matches nothing selects entry 0.
void WeaponController::GetWeapon(const std::string& name) {
    if (Weapons.empty()) {
        engine::Log::Warning("WeaponController: no weapon named \"" + name + "\" in an empty list");
        return;
    }
    size_t found = 0;
    for (size_t i = 0; i < Weapons.size(); ++i) {
        if (const Weapon* weapon = Weapons[i].Get(); weapon && weapon->Owner().Name() == name) {
            found = i;
            break;
        }
    }
    if (!Weapons[found]) found = 0;
    currentWeaponIndex = int32_t(found);
    currentWeapon = Weapons[found];
}

void WeaponController::SwitchWeapon(bool right) {
    // With a single weapon the step would wrap back to the same entry and needlessly disarm and
    // arm it.
    if (Weapons.size() < 2) return;
    InitWeapon(currentWeaponIndex + (right ? 1 : -1));
}

// Takes the first weapon of the archetype in list order and tells whether one was found. A list of
// fewer than two weapons gives false at once, even if its only entry would match.
bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    if (Weapons.size() < 2) return false;
    for (size_t i = 0; i < Weapons.size(); ++i) {
        Weapon* weapon = Weapons[i].Get();
        if (!weapon || weapon->Archetype != archetype) continue;
        // A gun with neither reserve nor magazine is passed over, so the search can go on to a
        // later gun that still has rounds.
        if (archetype == WeaponArchetype::Ranged)
            if (const auto* gun = dynamic_cast<const RangedWeapon*>(weapon); gun && gun->AmmoCount() <= 0) continue;
        currentWeaponIndex = int32_t(i);
        MakeCurrent(weapon);
        return true;
    }
    return false;
}

// A weapon already listed is not added twice, which would make SwitchWeapon stop at it twice in
// one round.
void WeaponController::AddWeaponInList(Weapon* weapon) {
    for (const auto& w : Weapons)
        if (w.Get() == weapon) return;
    Weapons.emplace_back(weapon);
}

void WeaponController::RemoveWeaponFromList(Weapon* weapon) {
    for (size_t i = 0; i < Weapons.size(); ++i) {
        if (Weapons[i].Get() != weapon) continue;
        // A melee weapon is drawn before the entry is erased, so that the weapon being removed is
        // put away properly when another can take its place. A weapon that is not in the list
        // causes no change at all.
        ActivateWeaponByType(WeaponArchetype::Melee);
        // Activation may have changed the list; find the weapon again.
        for (size_t j = 0; j < Weapons.size(); ++j) {
            if (Weapons[j].Get() == weapon) {
                Weapons.erase(Weapons.begin() + std::ptrdiff_t(j));
                break;
            }
        }
        return;
    }
}

void WeaponController::HideWeapon() {
    if (Weapon* weapon = CurrentWeapon()) weapon->Owner().SetActive(false);
}

void WeaponController::ShowWeapon() {
    if (Weapon* weapon = CurrentWeapon()) weapon->Owner().SetActive(true);
}

void WeaponController::CheckReloadOnWakeUp() {
    // RechargeFinish is called directly instead of RechargeCall, so an empty magazine does not
    // wait for the timed reload routine. A gun with rounds left is not touched.
    if (auto* gun = dynamic_cast<RangedWeapon*>(CurrentWeapon()); gun && gun->IsCartridgeEmpty()) gun->RechargeFinish();
}

void WeaponController::UpdatePlayerStats() {
    Human* hero = player.Get();
    // The stats belong to the hero alone, so other characters keep their multiplier, and so does a
    // hero whose IsTransformer is set.
    if (!hero || hero != EntityManager::Instance().Player() || hero->IsTransformer) return;
    if (const StatsManager* stats = StatsManager::Instance())
        meleeWeaponDamageMultipler = stats->GetPlayerStat(StatsList::MeleeWeaponDamage);
    // Only slot 0 is looked at, so a melee weapon in another slot is not updated here.
    const WeaponSlot* first = WeaponSet.Slot(0);
    if (auto* melee = first ? dynamic_cast<MeleeWeapon*>(first->WeaponInstance.Get()) : nullptr) melee->UpdateStats(hero);
}

// --- the attack request --------------------------------------------------------------------

void WeaponController::Attack() {
    // Without a weapon the earlier request stays as it was. The two overloads below store theirs
    // without this test and leave it to InvokedAttack.
    if (!CurrentWeapon()) {
        if (DebugLog) engine::Log::Info("WeaponController: no weapon in hand to attack with");
        return;
    }
    attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(HitEntity* entity) {
    attackTargetParameters.Victim.Reset(entity);
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
}

void WeaponController::Attack(const glm::vec3& direction) {
    attackTargetParameters.Direction = direction;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
}

// The method is named by a string, so renaming InvokedAttack means changing it here too. The
// target is read when that method runs, not here.
void WeaponController::AttackWithWeapon() { Invoke("InvokedAttack", 0.f); }

void WeaponController::InvokedAttack() {
    Weapon* weapon = CurrentWeapon();
    if (!weapon) {
        engine::Log::Warning("WeaponController: an attack without a weapon in hand is not made");
        return;
    }
    // The request is not cleared after use: a further call without a new Attack repeats the last
    // method and target. The default branch is reached while the method is still None, as
    // Initialization leaves it.
    switch (attackTargetParameters.AttackMethod) {
        case AttackMethod::Attack:
            weapon->Attack(Owner.Get());
            break;
        case AttackMethod::AttackByDirection:
            weapon->Attack(Owner.Get(), attackTargetParameters.Direction);
            break;
        case AttackMethod::AttackEntity:
            weapon->Attack(Owner.Get(), attackTargetParameters.Victim.Get());
            break;
        default:
            engine::Log::Error("Unsupported attack method!");
            break;
    }
}

void WeaponController::MeleeWeaponAttack(MeleeAttackState attackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(CurrentWeapon())) melee->MeleeAttack(attackState);
}

// --- callbacks from the current weapon -----------------------------------------------------

void WeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                                          const glm::vec3& hitVector, float defenceReduction) {
    if (!weapon || !victim) return;
    // The stat multiplier applies only to the hero's melee blows: with Damage 10 and a multiplier
    // of 1.5 the victim takes 15, while a shot, or the same blow from another character, passes on
    // 10.
    const float factor = IsHero() && weapon->Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1.f;
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage * factor, hitPos, hitVector, defenceReduction);
}

void WeaponController::PerformAttackEvent(Weapon* weapon) {
    if (!weapon) return;
    // The sound plays for every weapon, but what follows needs a gun. Energy guns pass this cast
    // too, so they also get a flash and a kick.
    weapon->PlayAttackSound(AudioSource.Get());
    auto* gun = dynamic_cast<RangedWeapon*>(weapon);
    if (!gun) return;
    MakeShotFlash(*gun);
    MakeShotFireKick(*gun);
}

void WeaponController::MakeShotFlash(const RangedWeapon& gun) {
    WeaponManager* effects = WeaponManager::Instance();
    // Without a muzzle there is no place to attach the effect, so the flash is left out and the
    // rest of the attack goes on.
    if (engine::Transform* muzzle = gun.Muzzle.Get(); effects && muzzle) effects->StartShootSFX(muzzle, gun.ShotSfx);
}

void WeaponController::MakeShotFireKick(const RangedWeapon& gun) {
    // The kick moves the camera, so shots from other characters must not cause it.
    if (!IsHero()) return;
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return;
    if (FireKick* kick = effects->Create<FireKick>()) {
        kick->KickAngle = gun.FireKickPower;
        kick->Play();
    }
}

void WeaponController::RechargeStarted(Weapon* weapon) {
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) gun->PlayRechargeSound(AudioSource.Get());
}

void WeaponController::AmmoChanged(Weapon* weapon) {
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) UpdateAmmoText(gun);
}

void WeaponController::UpdateAmmoText(RangedWeapon* rangedWeapon) {
    // The hero test keeps other characters' guns from writing their counts to the text; a null
    // gun, such as a failed cast in the overload below, is ignored.
    if (!rangedWeapon || !IsHero()) return;
    if (engine::Text* text = AmmoText.Get()) text->SetText(rangedWeapon->AmmoCountText());
}

void WeaponController::UpdateAmmoText() { UpdateAmmoText(dynamic_cast<RangedWeapon*>(CurrentWeapon())); }

// --- the loadout ---------------------------------------------------------------------------

WeaponSlotTypes WeaponController::GetTargetSlot(WeaponTypes type) {
    // Several types share a slot type: rifles and shotguns go to Main, pistols and SMGs to
    // Additional. The switch has no default, and a value outside its cases falls through to
    // Universal.
    switch (type) {
        case WeaponTypes::None: return WeaponSlotTypes::None;
        case WeaponTypes::Melee: return WeaponSlotTypes::Melee;
        case WeaponTypes::Pistol: return WeaponSlotTypes::Additional;
        case WeaponTypes::Rifle: return WeaponSlotTypes::Main;
        case WeaponTypes::Heavy: return WeaponSlotTypes::Heavy;
        case WeaponTypes::Shotgun: return WeaponSlotTypes::Main;
        case WeaponTypes::SMG: return WeaponSlotTypes::Additional;
    }
    return WeaponSlotTypes::Universal;
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon& weapon) { return GetTargetSlot(weapon.Type); }

// Puts an item into a slot and returns the id that was there, 0 if the slot had no entry, or -1 if
// the set is locked or the index is out of range. The new weapon is not drawn; ChooseSlot does
// that.
int32_t WeaponController::EquipWeapon(int32_t itemId, Weapon* weaponTemplate, int32_t slotIndex, bool temporary) {
    if (WeaponSet.Locked || slotIndex < 0 || size_t(slotIndex) >= WeaponSet.Slots.size()) return -1;
    const std::string key = Loadout::KeyFromWeaponSlot(slotIndex);
    auto& weapons = PlayerStoreProfile::CurrentLoadout.Weapons;
    // The fists are drawn before the slot's copy is replaced, since ReturnSlotInstance would
    // otherwise take the weapon out of the hand and leave none current.
    if (slotIndex == currentSlotIndex) ActivateFists();
    const auto before = weapons.find(key);
    // The old id is read before the assignment below, which overwrites the same entry.
    const int32_t previous = before == weapons.end() ? 0 : before->second;
    weapons[key] = itemId;
    WeaponSet.Slots[size_t(slotIndex)].WeaponPrefab.Reset(weaponTemplate);
    UpdateWeaponSlotPlaceholder(slotIndex);
    if (WeaponSlot* slot = WeaponSet.Slot(slotIndex)) {
        Weapon* instance = slot->WeaponInstance.Get();
        // Set on each equip in both directions, because a pooled copy may still carry the flag
        // from an earlier use. A temporary gun gets a reserve that never runs out.
        if (auto* gun = dynamic_cast<RangedWeapon*>(instance)) gun->IsFiniteAmmo = !temporary;
        if (dynamic_cast<MeleeWeapon*>(instance)) UpdatePlayerStats();
    }
    // A temporary weapon changes the loadout in memory but does not trigger a save.
    if (!temporary) PlayerStoreProfile::SaveLoadout();
    return previous;
}

void WeaponController::ReturnSlotInstance(WeaponSlot& slot) {
    if (Weapon* old = slot.WeaponInstance.Get()) {
        // The weapon in hand is disarmed while the slot still owns it, so its callbacks are
        // cleared and a gun's rounds are back in the reserve before the pool takes it. Afterwards
        // no weapon is current until another is chosen.
        if (old == CurrentWeapon()) {
            DeInitWeapon(old);
            currentWeapon.Reset();
        }
        // A copy that did not come from the pool (one placed in the scene) goes for good.
        PoolManager* pool = PoolManager::InstanceOrNull();
        if (!pool || !pool->ReturnToPool(&old->Owner())) old->Owner().GetWorld().Destroy(&old->Owner());
    }
    slot.WeaponInstance.Reset();
}

void WeaponController::UpdateWeaponSlotPlaceholder(int32_t slotIndex) {
    WeaponSlot* slot = WeaponSet.Slot(slotIndex);
    if (!slot) return;
    // The old copy goes back before the prefab is checked, so a slot whose prefab was cleared ends
    // up empty instead of keeping its former weapon.
    ReturnSlotInstance(*slot);
    PoolManager* pool = PoolManager::InstanceOrNull();
    Weapon* prefab = slot->WeaponPrefab.Get();
    if (!prefab) return;
    if (!pool) {
        engine::Log::Error("WeaponController: no pool to take a copy of " + prefab->Owner().Name() + " from");
        return;
    }
    Weapon* copy = pool->GetFromPool<Weapon>(prefab);
    if (!copy) {
        engine::Log::Error("WeaponController: the pool gave no copy of " + prefab->Owner().Name());
        return;
    }
    engine::Transform& t = copy->GetTransform();
    if (engine::SceneObject* placeholder = slot->Placeholder.Get()) t.SetParent(&placeholder->GetTransform(), false);
    // A pooled copy may keep the pose of its last use, so it is reset after parenting and sits
    // exactly on the placeholder. The quaternion's first argument is w, which makes this the
    // identity rotation.
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    t.SetLocalPosition(glm::vec3(0.f));
    t.SetLocalScale(glm::vec3(1.f));
    slot->WeaponInstance.Reset(copy);
    // The copy waits switched off in its slot until InitWeapon activates it.
    copy->Owner().SetActive(false);
}

void WeaponController::UnEquipWeapon(int32_t slotIndex) {
    if (WeaponSet.Locked || slotIndex < 0 || size_t(slotIndex) >= WeaponSet.Slots.size()) return;
    if (slotIndex == currentSlotIndex) ActivateFists();
    // Id 0 marks an empty slot, the same value EquipWeapon returns for a slot with no entry.
    // Unlike a temporary equip, this change is always saved.
    PlayerStoreProfile::CurrentLoadout.Weapons[Loadout::KeyFromWeaponSlot(slotIndex)] = 0;
    WeaponSlot& slot = WeaponSet.Slots[size_t(slotIndex)];
    slot.WeaponPrefab.Reset();
    ReturnSlotInstance(slot);
    PlayerStoreProfile::SaveLoadout();
}

}  // namespace game
