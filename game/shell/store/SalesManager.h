#pragma once
// Today's store sales: each calendar day a few catalogue items go on sale at a percentage
// drawn from SalesValues. The day's draw is kept in the save store ("CurrentSales", item ID to
// percent, with the day under "SalesUpdateTime") so that the same items stay on sale all day,
// across restarts; the next day, once Init runs again, new items are drawn among those the
// player does not own. The store's price rules and the sale badges of its item buttons ask
// here for an item's percent.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Sprite.h"

namespace game {

class GameItem;

class SalesManager : public engine::Component {
public:
    static constexpr const char* SalesUpdateTimeKey = "SalesUpdateTime";
    static constexpr const char* CurrentSalesKey = "CurrentSales";

    bool DebugLog = false;
    // Badges: element 0 for 10 %, 1 for 20 %, 2 for 30 %.
    std::vector<engine::SpritePtr> SalesSprites;
    int32_t SalesCount = 2;
    std::vector<int32_t> SalesValues{10, 20, 30};
    // File time (local midnight) of the day the sales were drawn.
    int64_t lastSalesUpdateTime = 0;
    bool inited = false;

    // The scene's sales, found on first use; null without one.
    static SalesManager* Instance();

    // Loads today's sales, or draws them when the stored ones are of an earlier day; once.
    // Then the store's item buttons show their badges.
    void Init();
    // The daily check: a new day draws, else the stored sales are read.
    void UpdateSales();

    // The item's sale percent, 0 when it is not on sale.
    static float GetSale(int32_t itemID);
    // The percent as a whole number with the badge to show: 30, 20 and 10 have their own, any
    // other percent wears the first; 0 (and the first badge) when the item is not on sale.
    static int32_t GetSale(int32_t itemID, engine::SpritePtr& sprite);
    static const std::map<int32_t, int32_t>& CurrentSales() { return currentSales; }

    // Puts the item on sale for the rest of the run (0 or less takes it off), or every item off.
    static void SetSale(int32_t ID, float percent);
    static void ClearSales();

    void OnCreate() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &SalesManager::DebugLog);
        v.Field("SalesSprites", &SalesManager::SalesSprites);
        v.Field("SalesCount", &SalesManager::SalesCount);
        v.Field("SalesValues", &SalesManager::SalesValues);
        v.Method("Init", &SalesManager::Init);
    }

private:
    void DrawSales(int64_t today);
    static bool Eligible(const GameItem& item);

    static inline std::map<int32_t, int32_t> currentSales;
    static inline engine::Ref<SalesManager> instance;
};

}  // namespace game
