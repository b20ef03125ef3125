/*
 * Keeps the equipped abilities in two static slot arrays and mirrors them into the loadout.
 * LoadAbilities fills the arrays from stored identifiers and EnableEbilities switches the
 * abilities on as a separate step, while AddAbility and RemoveAbility change a slot, run the
 * Disable or Enable hooks and then save. SlotsOf picks the array by IsActive, and slots are
 * matched by ID. Loading looks identifiers up in ItemsManager, so the catalogue has to be built
 * first.
 */
#include "game/progress/equipping/PlayerAbilityManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/shell/PlayerStoreProfile.h"

namespace game {

namespace {

void LoadSlots(std::span<engine::Ref<GameItemAbility>> slots, const std::vector<int32_t>& ids, const char* name) {
    const ItemsManager* catalogue = ItemsManager::Instance();
    // Stops at the shorter of the two lists, so a stored list with too few or too many entries is
    // harmless to the array bounds.
    for (size_t i = 0; i < slots.size() && i < ids.size(); ++i) {
        if (ids[i] == 0) continue;
        // Without a catalogue the cast receives null and gives null, so that case ends in the same
        // warning as an unknown identifier or an item of another class.
        auto* ability = dynamic_cast<GameItemAbility*>(catalogue ? catalogue->GetItem(ids[i]) : nullptr);
        if (!ability) {
            engine::Log::Warning(std::string("PlayerAbilityManager: ") + name + " slot " + std::to_string(i) +
                                 " holds " + std::to_string(ids[i]) + ", which is no ability; the slot is skipped");
            continue;
        }
        // Looks only at the slots before i. For stored identifiers 7, 7, 9 the second 7 is
        // rejected and 9 still goes into slot 2.
        const bool placed = std::any_of(slots.begin(), slots.begin() + std::ptrdiff_t(i), [&](const auto& slot) {
            return slot.Get() && slot.Get()->ID == ability->ID;
        });
        if (placed) {
            engine::Log::Warning(std::string("PlayerAbilityManager: ") + name + " slot " + std::to_string(i) +
                                 " holds " + std::to_string(ids[i]) + ", which an earlier slot holds; the slot is skipped");
            continue;
        }
        slots[i].Reset(ability);
    }
}

void WriteSlots(std::span<const engine::Ref<GameItemAbility>> slots, std::vector<int32_t>& ids) {
    // Rebuilds the list at exactly the slot count, with 0 where nothing stands: slots holding 7,
    // nothing and 9 are written as 7, 0, 9.
    ids.assign(slots.size(), 0);
    for (size_t i = 0; i < slots.size(); ++i)
        if (const GameItemAbility* ability = slots[i].Get()) ids[i] = ability->ID;
}

// Filled slots, taken before any hook runs: an Enable may empty or destroy anything.
std::vector<engine::Ref<GameItemAbility>> Filled() {
    std::vector<engine::Ref<GameItemAbility>> filled;
    for (const auto& slot : PlayerAbilityManager::ActiveAbilities)
        if (slot.Get()) filled.push_back(slot);
    for (const auto& slot : PlayerAbilityManager::PasiveAbilities)
        if (slot.Get()) filled.push_back(slot);
    return filled;
}

}  // namespace

std::span<engine::Ref<GameItemAbility>> PlayerAbilityManager::SlotsOf(const GameItemAbility& ability) {
    if (ability.IsActive) return ActiveAbilities;
    return PasiveAbilities;
}

void PlayerAbilityManager::LoadAbilities() {
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    LoadSlots(ActiveAbilities, loadout.ActiveSuperpowers, "ActiveSuperpowers");
    LoadSlots(PasiveAbilities, loadout.PasiveSuperpowers, "PasiveSuperpowers");
}

void PlayerAbilityManager::EnableEbilities() {
    for (const engine::Ref<GameItemAbility>& ref : Filled())
        if (GameItemAbility* ability = ref.Get()) ability->Enable();
}

void PlayerAbilityManager::AddAbility(GameItemAbility* ability, int32_t slotNumber) {
    if (!ability) return;
    const std::span<engine::Ref<GameItemAbility>> slots = SlotsOf(*ability);
    if (slotNumber < 0 || size_t(slotNumber) >= slots.size()) {
        engine::Log::Warning("PlayerAbilityManager: no ability slot " + std::to_string(slotNumber) + " for " +
                             ability->ShopVariables.Name);
        return;
    }
    // The old occupant is remembered before the slot is overwritten, as a reference that can be
    // asked again once hooks have run.
    const engine::Ref<GameItemAbility> previous = slots[size_t(slotNumber)];
    const engine::Ref<GameItemAbility> added(ability);
    // An ability stands in one slot: one it stood in before is emptied.
    for (size_t i = 0; i < slots.size(); ++i)
        if (i != size_t(slotNumber) && slots[i].Get() && slots[i].Get()->ID == ability->ID) slots[i].Reset();
    // The slots reach their final state before Disable and Enable run, so a hook that reads them
    // sees the new arrangement. Moving an ability from slot 0 to slot 2 empties slot 0, disables
    // the former occupant of slot 2 and enables the moved one again.
    slots[size_t(slotNumber)] = added;
    if (GameItemAbility* old = previous.Get()) old->Disable();
    if (GameItemAbility* now = added.Get()) now->Enable();
    SaveAbilities();
}

void PlayerAbilityManager::RemoveAbility(GameItemAbility* ability) {
    if (!ability) return;
    const int32_t index = GetSlotIndex(ability);
    if (index >= 0) {
        // The slot is emptied before Disable runs, so the ability no longer counts as added while
        // its hook executes.
        SlotsOf(*ability)[size_t(index)].Reset();
        ability->Disable();
    }
    SaveAbilities();
}

int32_t PlayerAbilityManager::GetSlotIndex(const GameItemAbility* ability) {
    if (!ability) return -1;
    const std::span<engine::Ref<GameItemAbility>> slots = SlotsOf(*ability);
    for (size_t i = 0; i < slots.size(); ++i)
        if (const GameItemAbility* standing = slots[i].Get(); standing && standing->ID == ability->ID) return int32_t(i);
    return -1;
}

bool PlayerAbilityManager::IsAbilityAdded(const GameItemAbility* ability) { return GetSlotIndex(ability) >= 0; }

void PlayerAbilityManager::SaveAbilities() {
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    WriteSlots(ActiveAbilities, loadout.ActiveSuperpowers);
    WriteSlots(PasiveAbilities, loadout.PasiveSuperpowers);
    PlayerStoreProfile::SaveLoadout();
}

bool PlayerAbilityManager::SkinCanBeRemoved(const GameItemSkin* skin, const GameItemAbility* ability) {
    for (const engine::Ref<GameItemAbility>& ref : Filled()) {
        const GameItemAbility* other = ref.Get();
        // The ability being taken off does not count as a reason to keep the skin, even if it
        // still stands in a slot.
        if (!other || other == ability) continue;
        for (const engine::Ref<GameItemSkin>& related : other->RelatedSkins)
            if (related.Get() && related.Get() == skin) return false;
    }
    return true;
}

}  // namespace game
