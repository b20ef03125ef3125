/*
 * Matches a pack by the address of its item list, so a copy with equal contents does not match.
 */
#include "game/progress/catalogue/GameItemPack.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::GameItemPack, "GameItemPack");

namespace game {

bool GameItemPack::SameParametrWithOther(std::span<const std::any> parametrs) const {
    if (parametrs.empty()) return false;
    using Items = std::vector<engine::Ref<GameItem>>;
    // std::any tells the const pointer type from the plain one, so both are tried.
    if (const auto* p = std::any_cast<const Items*>(&parametrs.front())) return *p == &PackedItems;
    if (const auto* p = std::any_cast<Items*>(&parametrs.front())) return *p == &PackedItems;
    return false;
}

}  // namespace game
