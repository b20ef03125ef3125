#pragma once
// The enemy shark. It idles until the hero swims into its sensing volume, then follows him on
// the navigation mesh of the water and bites once within 3 m; its bite animation opens and
// closes the jaws' bite volume (`AttackStart`, `AttackEnded`). Its first bite is its last
// act: 5 s later it stops and its health, a vehicle health, kills it (and the hub counts the
// shark). Switched on again from the pool it starts afresh.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {
class SceneObject;
}

namespace game {

class VehicleStatus;

class SharkAttackManager : public engine::Component {
public:
    // Seconds the shark lives after its first bite.
    static constexpr float LifeAfterFirstBite = 5.f;
    // Within this remaining path it stops and bites.
    static constexpr float BiteDistance = 3.f;

    // --- fields, in declaration order
    engine::Ref<engine::Animator> animatorController;
    engine::Ref<engine::NavMeshAgent> agent;
    bool followPlayer = false;
    // Set on the first bite.
    bool isDead = false;
    float damageAmount = 50.f;
    engine::Ref<VehicleStatus> vehicleStatus;
    // The jaws' bite volume, shown while a bite is under way.
    engine::Ref<engine::SceneObject> attackTrigger;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("animatorController", &SharkAttackManager::animatorController);
        v.Field("agent", &SharkAttackManager::agent);
        v.Field("followPlayer", &SharkAttackManager::followPlayer);
        v.Field("isDead", &SharkAttackManager::isDead);
        v.Field("damageAmount", &SharkAttackManager::damageAmount);
        v.Field("vehicleStatus", &SharkAttackManager::vehicleStatus);
        v.Field("attackTrigger", &SharkAttackManager::attackTrigger);
        v.Method("AttackStart", &SharkAttackManager::AttackStart);
        v.Method("AttackEnded", &SharkAttackManager::AttackEnded);
        v.Method("ResetShark", &SharkAttackManager::ResetShark);
    }

    void ResetShark();
    // Heads for the hero; stops and bites once close.
    void FollowPlayer();
    // Custom damage on the health of what `other` belongs to, if it has one.
    void DamagePlayer(engine::Collider& other);
    // Animation events of the bite.
    void AttackStart();
    void AttackEnded();

    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerBegin(engine::Collider& other) override;

private:
    engine::Routine DieLater();
    void SetBool(const char* name, bool value);

    engine::RoutineHandle deathRoutine;
};

}  // namespace game
