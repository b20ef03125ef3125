#pragma once
// A step that counts the hero's kills (vehicles do not count) up to RequiredVictimsCount;
// once reached, the police forget him and the bodies around him are cleared away. While it
// runs he cannot use vehicles, the marked mission cannot change and the nearest people carry
// marks on the screen; a step naming a weapon item hands him that weapon for the step, in its
// slot, with his weapons locked, and gives back the one it replaced. Started while the hero is
// switched to another model, the step waits until he is himself again.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/missions/BaseTask.h"

namespace game {

class HitEntity;

class MassacreTask : public BaseTask {
public:
    // Bodies within this distance of the hero go when the step is done.
    static constexpr float ClearRadius = 100.f;

    int32_t WeaponItemID = 0;
    int32_t RequiredVictimsCount = 50;
    std::string MarksTypeNPC = "Kill";
    int32_t MarksCount = 5;
    int32_t currVictimsCount = 0;
    // The item the step's weapon replaced in its slot (0: the slot was empty).
    int32_t defaultWeaponID = 0;

    ~MassacreTask() override;
    void TaskStart() override;
    void Finished() override;
    void Cancel() override;
    void HeroSwitched() override;
    std::string TaskStatus() const override;
    const char* KindName() const override { return "MassacreTask"; }
    // Started while the hero is another model: nothing runs until he is himself again.
    bool Waiting() const { return waiting; }
    // A kill credited to the hero.
    void CheckForComplite(HitEntity* enemy);

private:
    void Begin();
    void Stop();
    void LendWeapon();
    void TakeBackWeapon();
    // The slot holding the lent weapon, -1 while none is lent.
    int32_t lentSlot = -1;
    void StopSearch();
    engine::EventHandle kills{};
    // The search marking the nearest people, while the step runs.
    engine::Ref<engine::SceneObject> searchGo;
    bool listening = false;
    bool waiting = false;
    // This step set the manager's massacre flag.
    bool flagged = false;
};

}  // namespace game
