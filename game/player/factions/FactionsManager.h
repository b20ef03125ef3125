#pragma once
// Who is friendly, neutral or hostile to whom. Keeps the hero's standing with every NPC
// faction as a number, turns crimes against police-friendly people into a falling police
// standing that recovers after a calm spell, shows that standing as a wanted level of 0 to 5
// stars, and stores the hero's standings with the factions other than police and civilians.
// One per game scene.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "game/player/factions/Faction.h"
#include "game/player/factions/NpcRelations.h"
#include "game/player/factions/PlayerRelations.h"
#include "game/player/factions/Relations.h"
#include "game/runtime/SlowUpdateProc.h"

namespace engine {
class SceneObject;
}

namespace game {

class HitEntity;

class FactionsManager : public engine::Component {
public:
    static constexpr const char* PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr const char* PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    // Seconds of calm after the last crime before the police standing recovers.
    static constexpr float PolliceAttentionTime = 20.f;
    // Police standing regained per second of recovery.
    static constexpr float PoliceRelationWarmingValue = 0.5f;

    // Tuning: the hero's starting standings.
    std::vector<PlayerRelations> PlayerDefaultRelations;
    // Tuning: the faction pair table; pairs asked about and not listed are added as Neutral.
    std::vector<NpcRelations> NpcRelationsList;
    // The wanted stars (0 to 5) and how far the police standing lies below 0 (0 to 10).
    engine::Ref<engine::Slider> CopRelationSlider;
    engine::Ref<engine::Slider> CopRelationSubSlider;

    // The registered manager; throws "FactionsManager is not initialized" when there is none.
    static FactionsManager& Instance();
    // The registered manager, or null when the scene has none.
    static FactionsManager* InstanceOrNull() { return instance.Live(); }

    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    Relations GetPlayerRelations(Faction faction);
    float GetPlayerRelationsValue(Faction faction);
    float GetPlayerRelationNormalized(Faction faction);
    // The pair table's answer; a pair not listed is appended as Neutral.
    Relations GetNpcRelations(Faction first, Faction second);
    // The hero's record for the faction, appending one with standing 0 when there is none.
    // Valid until the next record is appended.
    PlayerRelations& FindPlayerRelations(Faction faction);

    void ChangePlayerRelations(Faction faction, float value);
    void ChangePlayerRelations(Faction faction, Relations relations);
    // Applies the same change to the hero's standing with every faction friendly to `root`.
    void ChangeFriendlyFactionsRelation(Faction root, float amount);
    void ChangeFriendlyFactionsRelation(Faction root, Relations relations);

    // Unless the police are hostile already, the police standing and that of each
    // police-friendly faction drop by 1; the crime time is stamped in every case.
    void CommitedACrime();
    // The hero hurt a person: a crime the first time in the victim's life when the victim's
    // faction is friendly with the police.
    void PlayerAttackHuman(HitEntity* victim);

    // The wanted level: 0 to 5 stars, only for a police standing below 0.
    int32_t GetWantedLevel();

    // Stores the standings with the factions that are kept.
    void SavePlayerRelations();
    // Clears both stored arrays (the new-game reset).
    static void ClearPlayerRelations();

    void OnCreate() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PlayerDefaultRelations", &FactionsManager::PlayerDefaultRelations);
        v.Field("NpcRelationsList", &FactionsManager::NpcRelationsList);
        v.Field("CopRelationSlider", &FactionsManager::CopRelationSlider);
        v.Field("CopRelationSubSlider", &FactionsManager::CopRelationSubSlider);
    }

private:
    // Calls `change` with each faction that the pair table lists as friendly to `root`.
    template <class F>
    void ForEachFriendOf(Faction root, F&& change);
    bool IsIgnoredToSave(Faction faction) const;
    void LoadPlayerRelations();
    void AddDefaultRelations();
    void SlowUpdate();
    void UpdateCopRelationSliders();
    void ForgetVictim(engine::SceneObject& poolingObject);

    static inline engine::Ref<FactionsManager> instance;

    // The hero's standings in use.
    std::vector<PlayerRelations> playerRelationsList;
    // Victims already counted as a crime in their present life.
    std::vector<engine::Ref<HitEntity>> victimsList;
    std::optional<SlowUpdateProc> slowUpdateProc;
    // Game time of the last crime.
    float lastCrimeTime = 0.f;
    // Standings never stored or loaded.
    std::vector<Faction> ignoredFactionsToSave{Faction::Police, Faction::Civilian};
};

}  // namespace game
