#pragma once
// Puts the store's items on the hero. For now it keeps the list of running power-ups, which
// lives as long as the manager's object: the list is emptied when that object goes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameItemPowerUp;

class StuffManager : public engine::Component {
public:
    // The running power-ups, in the order they were switched on.
    static std::vector<engine::Ref<GameItemPowerUp>>& ActivePowerUps() { return activePowerUps; }

    void OnDestroy() override { activePowerUps.clear(); }

private:
    static inline std::vector<engine::Ref<GameItemPowerUp>> activePowerUps;
};

}  // namespace game
