#pragma once
// The damageable stand-in for whoever sits at a vehicle's wheel, the hero or an NPC. It mirrors
// that person: it copies their health, defence and faction when they take the wheel, hands
// every hit on to the hero himself, and a death in the seat ends the hero's drive (or the NPC
// driver's life).

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/player/body/HitEntity.h"

namespace game {

class DummyDriver;
class Player;

class DriverStatus : public HitEntity {
public:
    engine::Ref<game::DummyDriver> dummyDriver;
    // The hero, when he is the driver.
    engine::Ref<Player> playerScript;

    bool IsPlayer() const { return isPlayer; }
    bool InArmoredVehicle() const { return inArmoredVehicle; }

    // Someone takes the wheel: alive, registered, health filled; then the health, defence and
    // faction of the NPC driver (a DummyDriver on the object) or of the hero are copied.
    void Init(engine::SceneObject* originalDriverGO, bool Vulnerable);

    // In an armoured vehicle only Instant damage gets through (the hero in transformer form
    // takes everything). A hit by the hero is a crime; the hero's own body takes his hits.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;
    // The base death, then the seated death of the hero (or of the NPC driver); the status
    // goes back to the pool.
    void OnDie() override;

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
    }

private:
    bool isPlayer = false;
    bool inArmoredVehicle = false;
};

}  // namespace game
