#pragma once
// The store's buttons: a category tab (ShopCategory, which owns the scrolling list of its
// items) and an item button (ShopItem, with its sale badge). Each shows a catalogue item's
// icon; a press of its button opens the category or selects the item.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Image.h"
#include "game/progress/catalogue/GameItem.h"

namespace engine {
class SceneObject;
}

namespace game {

class ShopElement : public engine::Component {
public:
    // The catalogue item shown.
    engine::Ref<game::GameItem> GameItem;
    engine::Ref<engine::Image> Back;
    engine::Ref<engine::Image> Icon;

    // Puts the item's icon into Icon.
    virtual void SetUP();
    // A press of the element's button.
    virtual void OnClick() {}

    // Binds the button on the element's object (if any) to OnClick.
    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("GameItem", &ShopElement::GameItem);
        v.Field("Back", &ShopElement::Back);
        v.Field("Icon", &ShopElement::Icon);
    }

private:
    bool bound = false;
};

// A category tab; its item is the heading whose type is the category's item type.
class ShopCategory : public ShopElement {
public:
    // The category's item list: "Viewport/Content" below it holds the item buttons.
    engine::Ref<engine::SceneObject> Container;

    // Also hides the list.
    void SetUP() override;
    // Opens the category in the store.
    void OnClick() override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopElement::DescribeFields(v);
        v.Field("Container", &ShopCategory::Container);
    }
};

class ShopItem : public ShopElement {
public:
    engine::Ref<engine::Image> SaleImage;

    // Shows the sale badge when the item is on sale today, hides it otherwise.
    void CheckSale();
    void OnCreate() override { CheckSale(); }
    // Selects the item in the store.
    void OnClick() override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopElement::DescribeFields(v);
        v.Field("SaleImage", &ShopItem::SaleImage);
    }
};

}  // namespace game
