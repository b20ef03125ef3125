#pragma once
// The player's graphics settings, kept in the save store. The readers are static and work on
// the stored values, so they also answer when no manager is in the scene.

#include <cstdint>

#include "engine/core/Component.h"
#include "game/shell/QualityLvls.h"

namespace game {

class QualityManager : public engine::Component {
public:
    // Stored levels of the four choices.
    static constexpr int32_t LowQualityLevelIndex = 6;
    static constexpr int32_t MidQualityLevelIndex = 7;
    static constexpr int32_t HighQualityLevelIndex = 8;
    static constexpr int32_t UltraQualityLevelIndex = 9;

    // The stored level "QualityLevel", 9 when none is stored.
    static int32_t QualityLevel();
    static void SetQualityLevel(int32_t level);
    // The stored level as a choice: 7, 8 and 9 give Mid, High and Ultra, anything else Low.
    static QualityLvls QualityLvl();
    // The stored pedestrian density "MaxCountPedestrians", 7 when none is stored.
    static int32_t CountPedestrians();
    // The stored car density "MaxCountVehicles", 4 when none is stored.
    static int32_t CountVehicles();
    // Stores the pedestrian density held at 3 to 7, refreshes the density slider and sets the
    // traffic manager's live maximum to 7.
    static void SetCountPedestrians(int32_t value);
    // Stores 3 below 4 and 4 otherwise, refreshes the slider and sets the traffic manager's
    // live maximum to 4.
    static void SetCountVehicles(int32_t value);
    // Fog follows the quality level; no level changes it yet, so this does nothing.
    static void ChangeFog(bool disable) { (void)disable; }
};

}  // namespace game
