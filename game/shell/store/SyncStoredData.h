#pragma once
// Brings a player's progress over from an older version of the game, once per version: his
// old weapons are valued as money (3000 each), the old progress is wiped by the new-game
// reset, and money and experience come back at the exchange rates while the upgrade points
// are kept. The version is marked by the plain preference "VersionKey"; a start that finds it
// current only says so. A small panel reports the old and new values and hides itself after
// 5 s. Nothing at all happens unless `work` is set.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

class SyncStoredData : public engine::Component {
public:
    static constexpr const char* VersionPreference = "VersionKey";
    // Money an old weapon held is worth.
    static constexpr int32_t OldWeaponValue = 3000;
    static constexpr float PanelSeconds = 5.f;
    static constexpr const char* ActualKeyMessage = "User already have version actual key";

    bool work = false;
    std::string VersionKey;
    float MoneyExchangeRate = 1.f;
    float ExpExchangeRate = 1.f;
    engine::Ref<engine::Text> debug;
    engine::Ref<engine::SceneObject> Panel;
    int32_t currentMoney = 0;
    int32_t currentSP = 0;
    int32_t currentExp = 0;
    int32_t newMoney = 0;
    int32_t newExp = 0;
    std::vector<std::string> WeaponsNames;

    void OnCreate() override;
    void OnStart() override;

    // The whole sync: converts when the stored version is not current and there is old data.
    void Sync();
    // The new-game reset (settings stay).
    void ClearAllPrefs();
    void DisablePanel();

    // True when "VersionKey" is missing or differs from VersionKey.
    bool UserHaventActualVersionKey() const;
    // Reads the old money (with the old weapons), experience and upgrade points; true when
    // there is money or experience to bring over.
    bool HaveDataForSave();

    // `old` × `rate` in single precision, truncated toward zero and kept within 32 bits.
    static int32_t Exchange(int32_t old, float rate);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("work", &SyncStoredData::work);
        v.Field("VersionKey", &SyncStoredData::VersionKey);
        v.Field("MoneyExchangeRate", &SyncStoredData::MoneyExchangeRate);
        v.Field("ExpExchangeRate", &SyncStoredData::ExpExchangeRate);
        v.Field("debug", &SyncStoredData::debug);
        v.Field("Panel", &SyncStoredData::Panel);
        v.Method("ClearAllPrefs", &SyncStoredData::ClearAllPrefs);
        v.Method("DisablePanel", &SyncStoredData::DisablePanel);
    }

private:
    // The reset, the converted values and the version mark, reaching the file in one write.
    void UpdateData();
    void ConvertStats();
    void AddVersionKey();
    void ShowMessage();
    void SetDebug(std::string line);
};

}  // namespace game
