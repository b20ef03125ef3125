#include "game/shell/store/SalesManager.h"

namespace game {

float SalesManager::GetSale(int32_t ID) {
    const auto found = sales.find(ID);
    return found == sales.end() ? 0.f : found->second.percent;
}

int32_t SalesManager::GetSale(int32_t ID, engine::SpritePtr& sprite) {
    const auto found = sales.find(ID);
    if (found == sales.end()) {
        sprite = nullptr;
        return 0;
    }
    sprite = found->second.badge;
    return int32_t(found->second.percent);
}

void SalesManager::SetSale(int32_t ID, float percent, engine::SpritePtr badge) {
    if (percent <= 0.f) sales.erase(ID);
    else sales[ID] = Sale{percent, std::move(badge)};
}

void SalesManager::ClearSales() { sales.clear(); }

}  // namespace game
