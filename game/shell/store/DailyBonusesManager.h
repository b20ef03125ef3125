#pragma once
// The daily bonus: on the first start of each calendar day the game shows a calendar of the
// reward cycle (a row of day buttons, the collected days marked), the reward of today's day
// (money, gems, an item) and a button to collect it. Collecting pays the reward once that day,
// moves the cycle on by one day (back to the first after the last; days missed in between skip
// nothing) and hides the calendar. Kept in the save store: "BonusIndex", the day of the cycle
// to collect next, and "BonusReceiving", the day (local midnight, a file time) of the last
// collection.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/ScrollContent.h"
#include "game/shell/store/DailyBonusWidgets.h"

namespace engine {
class SceneObject;
}

namespace game {

class DailyBonusesManager : public engine::Component {
public:
    static constexpr const char* BonusIndexKey = "BonusIndex";
    static constexpr const char* BonusReceivingKey = "BonusReceiving";
    static constexpr float SelectedScale = 1.3f;

    std::vector<DailyBonus> Bonuses;
    // The day buttons go into its content; its parent object is the calendar panel.
    engine::Ref<engine::ScrollContent> BonusListRect;
    // A day button (carries DailyBonusUIButton).
    engine::Ref<engine::SceneObject> EmptyBonus;
    // A reward line (carries BonusInfoPrimitive), issued by the object pool.
    engine::Ref<engine::SceneObject> InfoPrimitivePrefab;
    engine::Ref<engine::SceneObject> GetBonusButton;
    // The reward lines' parent.
    engine::Ref<engine::SceneObject> ContentContainer;
    int32_t currentBonusIndex = 0;
    // The day collected while the scene runs: the stored index read at start.
    int32_t todayBonusIndex = 0;
    int64_t bonusReceivingTime = 0;
    engine::Ref<DailyBonusUIButton> currentSelected;
    bool inited = false;

    // The scene's daily bonus, found on first use; null without one.
    static DailyBonusesManager* Instance();

    // Today is later than the day of the last collection (always, before the first).
    bool SomeBonusAvailable() const;
    // Reads the stored cycle position and day; once.
    void Init();
    // Today's day of the cycle, or null when the cycle is empty.
    const DailyBonus* GetTodayBonus() const;
    // Collects today's reward (bound to the collect button): paid once a day.
    void ProceedCurrentBonus();
    // Highlights a day and lists its reward.
    void SelectBonusUIButton(DailyBonusUIButton* bonusButton);

    void ShowBonusesPanel();
    void HideBonusesPanel();
    // The reward lines of a day, text to picture, in the order they are listed.
    std::vector<std::pair<std::string, engine::SpritePtr>> BonusLines(int32_t bonusID) const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Bonuses", &DailyBonusesManager::Bonuses);
        v.Field("BonusListRect", &DailyBonusesManager::BonusListRect);
        v.Field("EmptyBonus", &DailyBonusesManager::EmptyBonus);
        v.Field("InfoPrimitivePrefab", &DailyBonusesManager::InfoPrimitivePrefab);
        v.Field("GetBonusButton", &DailyBonusesManager::GetBonusButton);
        v.Field("ContentContainer", &DailyBonusesManager::ContentContainer);
        v.Method("ProceedCurrentBonus", &DailyBonusesManager::ProceedCurrentBonus);
        v.Method("HideBonusesPanel", &DailyBonusesManager::HideBonusesPanel);
    }

private:
    engine::SceneObject* Calendar() const;
    engine::Transform* ListContent() const;
    void GenerateBonusList();
    DailyBonusUIButton* BonusButtonByIndex(int32_t index) const;
    void ShowBonusInfo(int32_t bonusID);
    void ClearRewardContainer();
    void ProceedBonus(const DailyBonus& bonus);

    static inline engine::Ref<DailyBonusesManager> instance;
};

}  // namespace game
