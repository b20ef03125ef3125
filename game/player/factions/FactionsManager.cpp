/*
 * Answers how two factions stand to each other: pairs with the hero are graded from a list of
 * numeric standings, other pairs come from a table, and both lists grow when asked about something
 * new. Crimes lower the standing with the police and their friends, and a slow update driven by
 * the physics step raises it again after a calm spell. Each change to the police standing also
 * refreshes the two sliders. OnCreate must run before the first physics step, because it creates
 * that slow update, and it loads stored standings before filling in defaults.
 */
#include "game/player/factions/FactionsManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/player/body/HitEntity.h"
#include "game/player/factions/WantedLevel.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::FactionsManager, "FactionsManager");

namespace game {

FactionsManager& FactionsManager::Instance() {
    FactionsManager* manager = instance.Live();
    if (!manager) throw std::runtime_error("FactionsManager is not initialized");
    return *manager;
}

// --- relations ---------------------------------------------------------------------------

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    // Tested before equality, so NoneFaction is Neutral even towards itself.
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction) return Relations::Neutral;
    if (entityFaction == targetFaction) return Relations::Friendly;
    if (entityFaction == Faction::Player) return GetPlayerRelations(targetFaction);
    // The hero's standing works both ways: the answer is the same whichever side asks.
    if (targetFaction == Faction::Player) return GetPlayerRelations(entityFaction);
    return GetNpcRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) { return FindPlayerRelations(faction).CurrentRelations(); }

// Even reading adds a record with standing 0 for a faction not yet in the list.
float FactionsManager::GetPlayerRelationsValue(Faction faction) { return FindPlayerRelations(faction).RelationValue; }

float FactionsManager::GetPlayerRelationNormalized(Faction faction) {
    // Scales by the friendly threshold of 10 without clamping: -5 gives -0.5 and 25 gives 2.5.
    return GetPlayerRelationsValue(faction) / PlayerRelations::FriendlyRelationsTreshold;
}

Relations FactionsManager::GetNpcRelations(Faction first, Faction second) {
    for (const NpcRelations& entry : NpcRelationsList)
        if (entry.Holds(first, second)) return entry.TheirRelations;
    NpcRelationsList.emplace_back(first, second, Relations::Neutral);
    return Relations::Neutral;
}

PlayerRelations& FactionsManager::FindPlayerRelations(Faction faction) {
    for (PlayerRelations& r : playerRelationsList)
        if (r.NpcFaction == faction) return r;
    return playerRelationsList.emplace_back(faction, 0.f);
}

void FactionsManager::ChangePlayerRelations(Faction faction, float value) {
    FindPlayerRelations(faction).ChangeRelationValue(value);
    if (faction == Faction::Police) UpdateCopRelationSliders();
}

// Overwrites the standing with the grade's value, while the float overload adds to it.
void FactionsManager::ChangePlayerRelations(Faction faction, Relations relations) {
    FindPlayerRelations(faction).SetCurrentRelations(relations);
    if (faction == Faction::Police) UpdateCopRelationSliders();
}

template <class F>
void FactionsManager::ForEachFriendOf(Faction root, F&& change) {
    // The callback must not add pairs to this table, as GetNpcRelations can, or the loop's
    // iterators may become invalid. Changing the hero's standings is fine, since they live in
    // another list.
    for (const NpcRelations& entry : NpcRelationsList) {
        // A faction listed as friendly with itself is skipped, so the root does not receive the
        // change through its own friends.
        if (entry.TheirRelations != Relations::Friendly || entry.FirstFaction == entry.SecondFaction) continue;
        if (entry.FirstFaction != root && entry.SecondFaction != root) continue;
        // Pairs are unordered: for root Police, both (Police, Civilian) and (Civilian, Police)
        // yield Civilian.
        const Faction other = entry.FirstFaction == root ? entry.SecondFaction : entry.FirstFaction;
        if (other != Faction::NoneFaction) change(other);
    }
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction root, float amount) {
    ForEachFriendOf(root, [&](Faction other) { ChangePlayerRelations(other, amount); });
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction root, Relations relations) {
    ForEachFriendOf(root, [&](Faction other) { ChangePlayerRelations(other, relations); });
}

// --- crimes and the wanted level ---------------------------------------------------------

void FactionsManager::CommitedACrime() {
    // From a standing of 0, ten crimes reach -10, which is Hostile; further ones lower nobody's
    // standing and only restart the calm period.
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile) {
        ChangePlayerRelations(Faction::Police, -1.f);
        ChangeFriendlyFactionsRelation(Faction::Police, -1.f);
    }
    lastCrimeTime = float(engine::Time::GameTime());
}

void FactionsManager::PlayerAttackHuman(HitEntity* victim) {
    if (!victim) return;
    // Drops victims that no longer exist before the search for this one.
    std::erase_if(victimsList, [](const engine::Ref<HitEntity>& v) { return !v; });
    for (const auto& v : victimsList)
        if (v.Get() == victim) return;
    // Asks the pair table directly, without the same-faction rule of GetRelations, so a police
    // victim counts only if the table lists the police as friendly with themselves.
    if (GetNpcRelations(victim->Faction, Faction::Police) != Relations::Friendly) return;
    victimsList.emplace_back(victim);
    CommitedACrime();
    // Forget the victim when its object goes back to the pool, so that its next life counts
    // anew. An object that is not pooled stays counted.
    if (PoolManager* pool = PoolManager::InstanceOrNull())
        pool->AddBeforeReturnEvent(&victim->Owner(), PoolEventProcessor::PoolEvent(this, &FactionsManager::ForgetVictim));
}

void FactionsManager::ForgetVictim(engine::SceneObject& poolingObject) {
    // Removes the returning object's victim and, in the same pass, references that have gone
    // empty.
    std::erase_if(victimsList, [&](const engine::Ref<HitEntity>& v) { return !v || &v->Owner() == &poolingObject; });
}

int32_t FactionsManager::GetWantedLevel() { return WantedLevel::Stars(GetPlayerRelationsValue(Faction::Police)); }

void FactionsManager::SlowUpdate() {
    // After a crime at 100 s nothing recovers until the clock passes 120 s. From -3, six updates
    // of 0.5 then bring the police back to 0. Their friends gain the same amount, whatever their
    // own standing is.
    if (float(engine::Time::GameTime()) - lastCrimeTime > PolliceAttentionTime &&
        GetPlayerRelationsValue(Faction::Police) < 0.f) {
        ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
        ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
    }
}

void FactionsManager::UpdateCopRelationSliders() {
    const float standing = GetPlayerRelationsValue(Faction::Police);
    if (engine::Slider* sub = CopRelationSubSlider.Get()) sub->SetValue(WantedLevel::Progress(standing));
    if (engine::Slider* stars = CopRelationSlider.Get()) stars->SetValue(float(WantedLevel::Stars(standing)));
}

// --- start, saving and loading -----------------------------------------------------------

void FactionsManager::OnCreate() {
    instance.Reset(this);
    if (engine::Slider* sub = CopRelationSubSlider.Get()) {
        // The upper limit is set before the value, so the value is applied against the right
        // range.
        sub->MaxValue = WantedLevel::MaxProgress;
        sub->SetValue(0.f);
    }
    if (engine::Slider* stars = CopRelationSlider.Get()) {
        stars->MaxValue = float(WantedLevel::MaxStars);
        stars->SetValue(0.f);
    }
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.f);
    // Loading comes first because it clears the list; the defaults then fill only the gaps and
    // never replace a stored standing.
    LoadPlayerRelations();
    AddDefaultRelations();
}

// Dereferences the optional that OnCreate fills, so it must not run earlier.
void FactionsManager::OnPhysicsStep() { slowUpdateProc->ProceedOnFixedUpdate(); }

bool FactionsManager::IsIgnoredToSave(Faction faction) const {
    return std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) != ignoredFactionsToSave.end();
}

void FactionsManager::LoadPlayerRelations() {
    const auto factions = BaseProfile::ResolveArray<int32_t>(PlayerRelationsFactionsArrayName);
    if (!factions || factions->empty()) return;
    const auto values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName);
    const size_t valueCount = values ? values->size() : 0;
    size_t count = factions->size();
    // The two arrays are matched by index, so only the common part is read: 5 factions and 3
    // values give 3 entries. A missing value array gives 0, which also keeps the loop from
    // dereferencing it.
    if (valueCount != count) {
        engine::Log::Warning("FactionsManager: the stored relations hold " + std::to_string(count) +
                             " factions and " + std::to_string(valueCount) + " values; reading " +
                             std::to_string(std::min(count, valueCount)));
        count = std::min(count, valueCount);
    }
    playerRelationsList.clear();
    for (size_t i = 0; i < count; ++i) {
        const int32_t stored = (*factions)[i];
        // A number without a faction name is skipped on its own; the entries after it are still
        // read.
        if (!engine::EnumName(Faction(stored))) {
            engine::Log::Warning("FactionsManager: skipped the stored relation of unknown faction " +
                                 std::to_string(stored));
            continue;
        }
        const Faction faction = Faction(stored);
        // Checked on loading as well as on saving, so a police or civilian standing found in the
        // profile is not restored.
        if (IsIgnoredToSave(faction)) continue;
        playerRelationsList.emplace_back(faction, (*values)[i]);
    }
}

void FactionsManager::AddDefaultRelations() {
    for (const PlayerRelations& r : PlayerDefaultRelations) {
        const bool known = std::any_of(playerRelationsList.begin(), playerRelationsList.end(),
                                       [&](const PlayerRelations& p) { return p.NpcFaction == r.NpcFaction; });
        // If the defaults list a faction twice, the first entry wins, because the second then
        // counts as known.
        if (!known) playerRelationsList.push_back(r);
    }
}

void FactionsManager::SavePlayerRelations() {
    std::vector<int32_t> factions;
    std::vector<float> values;
    for (const PlayerRelations& r : playerRelationsList) {
        if (IsIgnoredToSave(r.NpcFaction)) continue;
        // Both arrays must grow together, because loading pairs them by index.
        factions.push_back(int32_t(r.NpcFaction));
        values.push_back(r.RelationValue);
    }
    BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
}

// Clears only the stored arrays; standings in use stay, and a later SavePlayerRelations would
// write them again.
void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray<int32_t>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

}  // namespace game
