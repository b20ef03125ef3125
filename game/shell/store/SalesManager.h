#pragma once
// Today's store sales: an item's sale percent and the badge its store button wears. The daily
// draw of sales is not in the game yet; until it is, the sales are whatever was set here (none
// by default), so every price is the list price.

#include <cstdint>
#include <map>

#include "engine/render/Sprite.h"

namespace game {

class SalesManager {
public:
    // The item's sale percent, 0 when it is not on sale.
    static float GetSale(int32_t ID);
    // The same as a whole percent, with the sale badge's picture (none when not on sale).
    static int32_t GetSale(int32_t ID, engine::SpritePtr& sprite);

    // Puts the item on sale (a percent of 0 or less takes it off), and takes every sale off.
    static void SetSale(int32_t ID, float percent, engine::SpritePtr badge = nullptr);
    static void ClearSales();

private:
    struct Sale {
        float percent = 0.f;
        engine::SpritePtr badge;
    };
    static inline std::map<int32_t, Sale> sales;
};

}  // namespace game
