#pragma once
// The developer's cheat panel: shown only in debug builds, its buttons fill the hero's
// health, stamina, money and gems, skip a mission step and teleport the hero to the mark on
// the map.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"

namespace game {

class Human;
class MiniMap;

class CheatManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> cheatPanel;
    float expForAdd = 1'000'000.f;
    float healthForAdd = 1'000'000.f;
    int32_t moneyForAdd = 1'000'000;
    int32_t GemsForAdd = 10'000;

    // The panel is shown only in a debug build.
    void OnCreate() override;
    // Finds the hero and the map.
    void OnStart() override;

    // The hero's health becomes healthForAdd, current and maximum.
    void AddHealth();
    // The hero's stamina is set up again.
    void ResetStamina();
    void AddMoney();
    void AddGems();
    // Gives money, as AddMoney.
    void GetWeapon() { AddMoney(); }
    // Does nothing.
    void AddExperience() {}
    // Moves the marked mission on to its current step's next step.
    void CompleteTask();
    // Puts the hero on the ground under the map's mark (the ground hit straight down from
    // 1000 above it); with no ground there, the hero stays where he is (logged).
    void Teleport();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("cheatPanel", &CheatManager::cheatPanel);
        v.Field("expForAdd", &CheatManager::expForAdd);
        v.Field("healthForAdd", &CheatManager::healthForAdd);
        v.Field("moneyForAdd", &CheatManager::moneyForAdd);
        v.Field("GemsForAdd", &CheatManager::GemsForAdd);
        v.Method("AddHealth", &CheatManager::AddHealth);
        v.Method("ResetStamina", &CheatManager::ResetStamina);
        v.Method("AddMoney", &CheatManager::AddMoney);
        v.Method("AddGems", &CheatManager::AddGems);
        v.Method("GetWeapon", &CheatManager::GetWeapon);
        v.Method("AddExperience", &CheatManager::AddExperience);
        v.Method("CompleteTask", &CheatManager::CompleteTask);
        v.Method("Teleport", &CheatManager::Teleport);
    }

private:
    Human* Hero();

    engine::Ref<Human> player;
    engine::Ref<MiniMap> map;
};

}  // namespace game
