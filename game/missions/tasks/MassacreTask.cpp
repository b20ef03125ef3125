/*
 * Counts the hero's kills between Begin and Finished, and puts back what the step changed for that
 * time. TaskStart calls Begin at once, or leaves it to HeroSwitched when the hero is not the
 * default model. Begin sets the manager's flag, lends the weapon, subscribes to kills and starts
 * the marking search. Finished undoes these, each behind its own marker (flagged, lentSlot,
 * listening, searchGo), so it can also run for a step that never began; Cancel does the same.
 */
#include "game/missions/tasks/MassacreTask.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/search/SearchProcessing.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/player/factions/FactionsManager.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace game {

namespace {

GameItemWeapon* WeaponItem(int32_t id) {
    // An id of 0 stands for no weapon. An unknown id or an item that is not a weapon gives null as
    // well.
    if (id == 0) return nullptr;
    const ItemsManager* catalogue = ItemsManager::Instance();
    return catalogue ? dynamic_cast<GameItemWeapon*>(catalogue->GetItem(id)) : nullptr;
}

WeaponController* HeroWeapons() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->DefaultWeaponController() : nullptr;
}

}  // namespace

MassacreTask::~MassacreTask() {
    // The kill handler captures this step, so it has to be removed before the step is gone.
    Stop();
    StopSearch();
}

void MassacreTask::LendWeapon() {
    GameItemWeapon* item = WeaponItem(WeaponItemID);
    WeaponController* weapons = HeroWeapons();
    // A weapon already on loan blocks a second loan, which keeps the remembered replaced item
    // intact. In each of these cases the step still runs, just without lending anything.
    if (!item || !item->Weapon.Get() || !weapons || lentSlot >= 0) {
        if (WeaponItemID != 0 && !item) engine::Log::Warning("MassacreTask: no weapon item " + std::to_string(WeaponItemID));
        return;
    }
    const int32_t slot = weapons->WeaponSet.FirstSlotOfType(WeaponController::GetTargetSlot(*item->Weapon.Get()));
    if (slot < 0) {
        engine::Log::Warning("MassacreTask: the hero has no slot for weapon item " + std::to_string(WeaponItemID));
        return;
    }
    const int32_t replaced = weapons->EquipWeapon(*item, slot, true);
    if (replaced < 0) return;  // the set is locked: somebody else lent him a weapon
    // Recorded only after the weapon was accepted, so that TakeBackWeapon leaves the hero's set
    // alone after a refused loan.
    defaultWeaponID = replaced;
    lentSlot = slot;
    // The slot is chosen before the set is locked, so the lent weapon is already selected when the
    // lock falls.
    weapons->ChooseSlot(slot);
    weapons->LockWeponSet();
}

void MassacreTask::TakeBackWeapon() {
    if (lentSlot < 0) return;
    const int32_t slot = lentSlot;
    // Cleared before anything can return early, so a second call stops at the check above.
    lentSlot = -1;
    WeaponController* weapons = HeroWeapons();
    if (!weapons) return;
    // The lock must go first, because a locked set refuses EquipWeapon and the old weapon could
    // not be put back.
    weapons->UnlockWeponSet();
    weapons->UnEquipWeapon(slot);
    // When the slot was empty the id is 0, WeaponItem gives null and the slot stays empty.
    if (GameItemWeapon* old = WeaponItem(defaultWeaponID)) weapons->EquipWeapon(*old, slot, false);
    defaultWeaponID = 0;
}

static bool HeroIsDefault() {
    PlayerManager* players = PlayerManager::Instance();
    return players && players->PlayerIsDefault();
}

void MassacreTask::TaskStart() {
    waiting = !HeroIsDefault();
    if (!waiting) Begin();
}

void MassacreTask::HeroSwitched() {
    // A switch from one other model to another keeps the step waiting. Clearing the flag below
    // makes later switches do nothing, so Begin runs once per wait.
    if (!waiting || !HeroIsDefault()) return;
    waiting = false;
    Begin();
}

void MassacreTask::Begin() {
    StartDialog(DialogData);
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) {
        events->MassacreTaskActive = true;
        flagged = true;
    }
    LendWeapon();
    // Drops an earlier subscription first; with two of them each kill would count twice.
    Stop();
    kills = EntityManager::Instance().PlayerKillEvent.Add([this](HitEntity* enemy) { CheckForComplite(enemy); });
    listening = true;
    StopSearch();
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    engine::SceneObject& search = SearchProcessing::CreateSearchObject(*world, KindName());
    searchGo.Reset(&search);
    // The filter leaves out vehicles just as CheckForComplite does, so the marks point only at
    // targets that count.
    SearchProcessing::Start<HitEntity>(search, MarksCount, MarksTypeNPC,
                                       [](HitEntity* entity) { return dynamic_cast<VehicleStatus*>(entity) == nullptr; });
}

void MassacreTask::StopSearch() {
    if (engine::SceneObject* search = searchGo.Get()) search->GetWorld().Destroy(search);
    searchGo.Reset();
}

void MassacreTask::CheckForComplite(HitEntity* enemy) {
    if (dynamic_cast<VehicleStatus*>(enemy)) return;
    // With 50 required, the 49th kill returns here and the 50th moves the mission on.
    if (++currVictimsCount < RequiredVictimsCount) return;
    // Finished resets the step's counters and flags, so the clean-up after this call relies on
    // none of the step's own fields.
    GoForward();
    // The change passed is the current value negated, for example 6 for a relation of -6, so that
    // the two add up to zero.
    if (FactionsManager* factions = FactionsManager::InstanceOrNull())
        factions->ChangePlayerRelations(Faction::Police, -factions->GetPlayerRelationsValue(Faction::Police));
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->CalmDownCops();
    if (PlayerManager* players = PlayerManager::Instance())
        if (Human* hero = players->Hero())
            EntityManager::Instance().ReturnAllLivingRagdollsAroundPoint(hero->GetTransform().Position(), ClearRadius);
}

void MassacreTask::Stop() {
    if (!listening) return;
    listening = false;
    EntityManager::Instance().PlayerKillEvent.Remove(kills);
}

void MassacreTask::Finished() {
    StartDialog(EndDialogData);
    Target.Reset();
    // Without this, a switch back to the default model would begin a step that has already ended.
    waiting = false;
    // Only what this step changed is put back: a step that waited set nothing.
    if (flagged)
        if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->MassacreTaskActive = false;
    flagged = false;
    TakeBackWeapon();
    // A step started again later counts from zero.
    currVictimsCount = 0;
    Stop();
    StopSearch();
}

void MassacreTask::Cancel() {
    Finished();
}

std::string MassacreTask::TaskStatus() const {
    return TaskText + "\nKilled  " + std::to_string(currVictimsCount) + "/" + std::to_string(RequiredVictimsCount);
}

}  // namespace game
