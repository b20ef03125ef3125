#pragma once
// The player's graphics settings, kept in the save store: the quality level (6 low to 9 ultra),
// the view distance (the camera's far clip) and the two traffic densities. A manager in the
// scene applies them when the scene starts; the settings widgets change them through it and
// hear `updateQuality` after every level change. The readers and writers are static and work
// on the stored values, so they also answer when no manager is in the scene.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shell/QualityLvls.h"

namespace game {

class QualityManager : public engine::Component {
public:
    // Stored levels of the four choices.
    static constexpr int32_t LowQualityLevelIndex = 6;
    static constexpr int32_t MidQualityLevelIndex = 7;
    static constexpr int32_t HighQualityLevelIndex = 8;
    static constexpr int32_t UltraQualityLevelIndex = 9;
    // The far clip handed over with a chosen level.
    static constexpr int32_t LowQualityClipPlane = 15000;
    static constexpr int32_t MidQualityClipPlane = 15000;
    static constexpr int32_t HighQualityClipPlane = 15000;
    static constexpr int32_t UltraQualityClipPlane = 15000;
    // The view distance the settings slider offers; a stored value outside it is held inside
    // when the scene starts.
    static constexpr float MinViewDistance = 100.f;
    static constexpr float MaxViewDistance = 600.f;

    using UpdateQuality = engine::Event<>;
    // Raised after every level change; the settings widgets listen while they live.
    static inline UpdateQuality updateQuality;
    static inline engine::Ref<QualityManager> instance;

    // The manager of the scene; throws "QualityManager is not initialized" without one.
    static QualityManager& Instance();
    static QualityManager* InstanceOrNull() { return instance.Get(); }

    // The stored level "QualityLevel", 9 when none is stored.
    static int32_t QualityLevel();
    static void SetQualityLevel(int32_t level);
    // The stored level as a choice: 7, 8 and 9 give Mid, High and Ultra, anything else Low.
    static QualityLvls QualityLvl();
    // The stored view distance "FarClipPlane", 50 when none is stored.
    static int32_t FarClipPlane();
    static void SetFarClipPlane(int32_t value);
    // The stored pedestrian density "MaxCountPedestrians", 7 when none is stored.
    static int32_t CountPedestrians();
    // The stored car density "MaxCountVehicles", 4 when none is stored.
    static int32_t CountVehicles();
    // Stores the pedestrian density held at 3 to 7, refreshes the density slider and hands the
    // stored value to the running traffic as its maximum.
    static void SetCountPedestrians(int32_t value);
    // Stores 3 below 4 and 4 otherwise, refreshes the slider and hands it to the running traffic.
    static void SetCountVehicles(int32_t value);

    // A settings button's choice: its level with the chosen levels' far clip. Other values are
    // ignored.
    static void ChangeQuality(QualityLvls lvl, bool setNow);
    // A level by number: 7, 8 and 9 are kept, anything else is the low level.
    static void ChangeQuality(int32_t level, bool setNow);
    // Stores the level (the traffic densities follow it) and tells the widgets. `change` shows
    // the waiting panel for a moment.
    static void SetQuality(int32_t level, int32_t farClip, bool change);
    // The low level keeps 3 cars and 3 pedestrians; the others the stored densities.
    static void ChangeTrafficDensity(int32_t qualityLevel);
    // Sets the main camera's far clip to the value (truncated) and stores it.
    void ChangeCameraCliping(float farClip);
    // Sets the camera's far clip without storing it.
    static void ApplyCameraCliping(int32_t farClip);
    // Fog follows the quality level; no level changes it yet, so this does nothing.
    static void ChangeFog(bool disable) { (void)disable; }

    void OnCreate() override;
    // Applies the stored settings: the level with its densities, and the view distance.
    void OnStart() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        (void)v;
    }
};

}  // namespace game
