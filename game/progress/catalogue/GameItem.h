#pragma once
// A catalogue item: anything the player can own, buy or equip, on a child object of the
// catalogue. It carries its identifier, its kind, its store record and its preview record;
// each kind of item answers the store's questions and hooks in its own way.

#include <any>
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "game/progress/catalogue/ItemsTypes.h"
#include "game/progress/catalogue/PreviewVariables.h"
#include "game/progress/catalogue/ShopVariables.h"

namespace game {

class GameItem : public engine::Component {
public:
    // --- fields, in declaration order
    // The catalogue identifier; 0 stands for "no item" in stored loadouts.
    int32_t ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    game::ShopVariables ShopVariables;
    game::PreviewVariables PreviewVariables;

    // --- operations every kind may answer, in slot order
    virtual bool CanBeBought() const { return true; }
    virtual bool CanBeEquiped() const { return true; }
    // Once for every item when the catalogue is built.
    virtual void Init() {}
    // The store selected the item.
    virtual void UpdateItem() {}
    // The item was given to the player (bought or granted).
    virtual void OnBuy() {}
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    // Whether the item is the one of its kind that the parameters describe.
    virtual bool SameParametrWithOther(std::span<const std::any> parametrs) const {
        (void)parametrs;
        return false;
    }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ID", &GameItem::ID);
        v.Field("Type", &GameItem::Type);
        v.Field("ShopVariables", &GameItem::ShopVariables);
        v.Field("PreviewVariables", &GameItem::PreviewVariables);
    }
};

}  // namespace game
