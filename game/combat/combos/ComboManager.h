#pragma once
// Kill combos: the scene's manager hears every kill the hero makes and keeps two counters, the
// overall combo (every kill) and the weapon combo (kills in a row with one weapon or ability).
// A combo lapses when no kill comes within the kill window, which by default follows the
// pedestrian count of the quality settings (fewer people, more time). Each counted kill
// raises the overall event, and on foot also the weapon event; the combo controllers and the
// combo tasks of missions listen to them. The HUD meter shows "X<n> COMBO with <weapon>" and a
// slider of the time left.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/weapons/WeaponNameList.h"

namespace engine {
class Transform;
}

namespace game {

class HitEntity;
class Player;
class WeaponController;

class ComboManager : public engine::Component {
public:
    struct ComboInfo {
        WeaponNameList WeaponNameInList = WeaponNameList::None;
        // The combo count.
        int32_t ComboMultiplier = 0;
        engine::Ref<HitEntity> LastVictim;
    };
    using ComboDelegate = engine::Event<const ComboInfo&>;
    class BaseComboEffect;

    // --- tuning
    bool DebugLog = false;
    // The kill window when it is not calculated, seconds.
    float MaxTimeBetweenKills = 3.f;
    // Calculate the window from the pedestrian count.
    bool AutoСalculateMaxTime = true;
    float AutoCalculateMult = 1.f;
    engine::Ref<engine::Transform> ComboPanel;
    engine::Ref<engine::Text> ComboMeterText;
    engine::Ref<engine::Slider> ComboMeterSlider;
    // Least time between two meter updates, seconds.
    float ComboMeterUpdateCooldown = 0.01f;

    ComboDelegate OverallComboEvent;
    ComboDelegate WeaponComboEvent;

    // The cached manager, else the scene's; null without one.
    static ComboManager* Instance();

    const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
    const ComboInfo& OverallComboInfo() const { return overallComboInfo; }
    // The window in force, seconds.
    float MaxTimeInForce() const { return maxTimeBetweenKills; }

    // The kill handler.
    void ComboCount(HitEntity* victim);
    // Seconds left of the window (0 once it lapsed), and seconds since the last kill.
    float TimeLeft() const;
    float KillingDellay() const;
    void ResetAllCombos();
    void ResetWeaponCombo();
    void ResetOverallCombo();
    void OnPlayerDie(float deathTime);
    void UpdateComboMeter(int32_t count, const std::string& weaponName, bool turnOff);

    void OnCreate() override;
    void OnStart() override;
    // The lapse check and the meter upkeep.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &ComboManager::DebugLog);
        v.Field("MaxTimeBetweenKills", &ComboManager::MaxTimeBetweenKills);
        v.Field("AutoСalculateMaxTime", &ComboManager::AutoСalculateMaxTime);
        v.Field("AutoCalculateMult", &ComboManager::AutoCalculateMult);
        v.Field("ComboPanel", &ComboManager::ComboPanel);
        v.Field("ComboMeterText", &ComboManager::ComboMeterText);
        v.Field("ComboMeterSlider", &ComboManager::ComboMeterSlider);
        v.Field("ComboMeterUpdateCooldown", &ComboManager::ComboMeterUpdateCooldown);
    }

private:
    static float Now();
    bool MeterIsSet() const;
    void ShowMeter(bool on);

    static inline engine::Ref<ComboManager> instance;
    engine::Ref<game::Player> player;
    engine::Ref<game::WeaponController> weaponController;
    WeaponNameList previousWeapon = WeaponNameList::None;
    float maxTimeBetweenKills = 3.f;
    float previousKillTime = 0.f;
    float previousComboMeterUpdateTime = 0.f;
    ComboInfo weaponComboInfo;
    ComboInfo overallComboInfo;
};

}  // namespace game
