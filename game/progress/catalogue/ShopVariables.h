#pragma once
// An item's store record: its price and currency, its name, icon and description, how many the
// player can hold and how many one purchase gives, and the levels it needs.

#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"

namespace game {

struct ShopVariables {
    // The item is a category heading.
    bool isDivision = false;
    bool HideInShop = false;
    int32_t price = 0;
    // The price is in gems (and the bought count lives among the gem purchases).
    bool gemPrice = false;
    bool InstantEquip = false;
    std::string Name;
    engine::SpritePtr ItemIcon;
    // Most units the player can hold.
    int32_t MaxAmount = 1;
    // Units per purchase.
    int32_t PerStackAmount = 1;
    std::string Description;
    int32_t playerLvl = 1;
    int32_t VipLvl = 0;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("isDivision", &ShopVariables::isDivision);
        v.Field("HideInShop", &ShopVariables::HideInShop);
        v.Field("price", &ShopVariables::price);
        v.Field("gemPrice", &ShopVariables::gemPrice);
        v.Field("InstantEquip", &ShopVariables::InstantEquip);
        v.Field("Name", &ShopVariables::Name);
        v.Field("ItemIcon", &ShopVariables::ItemIcon);
        v.Field("MaxAmount", &ShopVariables::MaxAmount);
        v.Field("PerStackAmount", &ShopVariables::PerStackAmount);
        v.Field("Description", &ShopVariables::Description);
        v.Field("playerLvl", &ShopVariables::playerLvl);
        v.Field("VipLvl", &ShopVariables::VipLvl);
    }
};

}  // namespace game
