// The new-game reset: progress is cleared, the device settings and every key not named here
// survive.
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "game/combat/weapons/WeaponNameList.h"
#include "game/missions/QwestProfileList.h"
#include "game/missions/TrainingManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/stats/StatsList.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"

namespace game {
namespace {

template <class E>
std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (const auto& m : engine::MembersOf<E>()) names.emplace_back(m.name);
    return names;
}

}  // namespace

void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
    {
        // Nothing of the reset reaches the file until it is complete: the store is flushed
        // once, below, so a reset cut short leaves the saved game as it was.
        FlushHold hold;
        const std::vector<std::vector<std::string>> groups = {
            MemberNames<StatsList>(),
            MemberNames<WeaponNameList>(),
            MemberNames<QwestProfileList>(),
            {std::string(SkipTrainingKey)},
        };
        for (const auto& group : groups)
            for (const std::string& key : group) ClearValue(key);
        TrainingManager::ClearCompletedTrainingsInfo();
        ShopManager::ClearBI(false);
        PlayerStoreProfile::ClearLoadout();
        FactionsManager::ClearPlayerRelations();
        PlayerInfoManager::ClearPlayerInfo();
    }
    FlushUnlessHeld();
}

}  // namespace game
