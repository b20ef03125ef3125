#pragma once
// The player's persistent numbers (money, gems, experience, level, VIP level, upgrade points
// and the lifetime totals), one InfoItem per PlayerInfoType.
//
// A value is stored under its type's member name + "PlayerInfo" once it has risen by at least
// its save step since it was last stored; a fall of Money or Gems (spending) is stored at
// once. Every value is stored together on application pause and quit, when the pause panel
// opens and when the game or menu scene unloads. Listeners per value hear the new value after
// every change, in the order they were added.
//
// The manager exists once and lives across scene loads; a second copy destroys its object.
// The static value accessors read and write through the instance and throw
// "PlayerInfoManager is not initialized" without one.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progress/InfoItem.h"
#include "game/progress/PlayerInfoType.h"

namespace engine {
class Scene;
}

namespace game {

class PlayerInfoManager : public engine::Component {
public:
    using InfoItem = game::InfoItem;
    // A listener: told the new value.
    using OnInfoValueChanged = std::function<void(int32_t newValue)>;

    static constexpr int32_t UniversalMaxValue = 1000000;
    static constexpr int32_t MoneyMaxValue = 2147000000;
    static constexpr int32_t VipLvLmaxValue = 10;
    static constexpr int32_t LevelMaxValue = 50;
    static constexpr const char* SavedInfoSubstring = "PlayerInfo";
    static constexpr int32_t MoneyVipMultipler = 10;
    static constexpr int32_t ExpVipMultipler = 20;

    // The template of each value; a type not in it uses a default InfoItem.
    static const std::map<PlayerInfoType, InfoItem>& ItemDefaultValues();
    // The values that survive a new game.
    static const std::vector<PlayerInfoType>& NotClearedInfo();
    // The save-store key of a value: its member name + "PlayerInfo".
    static std::string SaveKey(PlayerInfoType type);

    std::map<PlayerInfoType, InfoItem> InfoItems;
    std::map<PlayerInfoType, engine::Event<int32_t>> infoEvents;

    // The live instance, or null.
    static PlayerInfoManager* Instance();
    // The live instance; throws "PlayerInfoManager is not initialized" without one.
    static PlayerInfoManager& Checked();

    // --- the values through the instance
    static int32_t Money() { return Checked().GetInfoValue(PlayerInfoType::Money); }
    static void SetMoney(int32_t v) { Checked().SetInfoValue(PlayerInfoType::Money, v); }
    static int32_t Gems() { return Checked().GetInfoValue(PlayerInfoType::Gems); }
    static void SetGems(int32_t v) { Checked().SetInfoValue(PlayerInfoType::Gems, v); }
    static int32_t AllRecievedGems() { return Checked().GetInfoValue(PlayerInfoType::AllReceivedGems); }
    static void SetAllRecievedGems(int32_t v) { Checked().SetInfoValue(PlayerInfoType::AllReceivedGems, v); }
    static int32_t Experience() { return Checked().GetInfoValue(PlayerInfoType::Experience); }
    static void SetExperience(int32_t v) { Checked().SetInfoValue(PlayerInfoType::Experience, v); }
    static int32_t Level() { return Checked().GetInfoValue(PlayerInfoType::LvL); }
    static void SetLevel(int32_t v) { Checked().SetInfoValue(PlayerInfoType::LvL, v); }
    static int32_t VipLevel() { return Checked().GetInfoValue(PlayerInfoType::VipLvL); }
    static void SetVipLevel(int32_t v) { Checked().SetInfoValue(PlayerInfoType::VipLvL, v); }
    static int32_t UpgradePoints() { return Checked().GetInfoValue(PlayerInfoType::UpgradePoints); }
    static void SetUpgradePoints(int32_t v) { Checked().SetInfoValue(PlayerInfoType::UpgradePoints, v); }
    static int32_t TotalReceivedMoney() { return Checked().GetInfoValue(PlayerInfoType::TotalReceivedMoney); }
    static void SetTotalReceivedMoney(int32_t v) { Checked().SetInfoValue(PlayerInfoType::TotalReceivedMoney, v); }
    static int32_t TotalSpentMoney() { return Checked().GetInfoValue(PlayerInfoType::TotalSpentMoney); }
    static void SetTotalSpentMoney(int32_t v) { Checked().SetInfoValue(PlayerInfoType::TotalSpentMoney, v); }
    static int32_t TotalTimeInGame() { return Checked().GetInfoValue(PlayerInfoType::TotalTimeInGame); }
    static void SetTotalTimeInGame(int32_t v) { Checked().SetInfoValue(PlayerInfoType::TotalTimeInGame, v); }

    // a + b held within the 32-bit range (for "value + amount" written back through a setter).
    static int32_t AddSaturated(int32_t a, int64_t b);

    int32_t GetInfoValue(PlayerInfoType type) const;
    // Moves the value to `value` (within its bounds, no bonus); then saves and tells listeners.
    void SetInfoValue(PlayerInfoType type, int32_t value);
    // Changes the value by `amount`, with the VIP bonus when asked; then saves and tells
    // listeners. Rewards come in here.
    void ChangeInfoValue(PlayerInfoType infoType, int32_t amount, bool useVipMultipler);
    int32_t GetMaxValue(PlayerInfoType type) const;
    // The bonus in percent a VIP change would add now: the multiplier times the VIP level.
    float GetVipMult(PlayerInfoType type) const;

    // Appends a listener. One added with an owner is dropped once the owner is destroyed.
    engine::EventHandle AddOnValueChangedEvent(PlayerInfoType infoType, OnInfoValueChanged onValueChanged);
    engine::EventHandle AddOnValueChangedEvent(PlayerInfoType infoType, const engine::Object* owner,
                                               OnInfoValueChanged onValueChanged);
    void RemoveOnValueChangedEvent(PlayerInfoType infoType, engine::EventHandle handle);

    // TotalSpentMoney + money.
    void AddSpendMoney(int32_t money);

    // Stores the level, the experience and the upgrade points together (one flush) and marks
    // them saved: after a level-up or a spent point the three must never disagree in the store.
    void SaveLevelValues();
    // Stores every value (only the instance does). The step-save marks stay as they are.
    void SaveAllInfoValues();
    // The new-game reset of the values: deletes the stored values except the lifetime totals,
    // keeps every gem ever received as the gems, and reloads the instance. Listeners are not
    // told.
    static void ClearPlayerInfo();
    // Every value from its template and the store; nothing is saved, nobody is told.
    void InitInfoDictionary();

    // --- hooks
    void OnCreate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    void OnSceneLoad(engine::Scene& scene);
    void OnSceneUnload(engine::Scene& scene);
    void OnPausePanelOpen();

private:
    // The live item of a type, made from its template when missing.
    InfoItem& Item(PlayerInfoType type);
    const InfoItem* FindItem(PlayerInfoType type) const;
    void CallChangeEvents(PlayerInfoType type);
    void SaveItemInfoValue(PlayerInfoType type);
    void SaveRecievedGems(int32_t newValue);
    void AddReceivedMoney(int32_t newValue);

    static inline engine::Ref<PlayerInfoManager> instance;
};

}  // namespace game
