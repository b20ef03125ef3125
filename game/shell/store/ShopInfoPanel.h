#pragma once
// The store's fact panels beside the preview: the base shows an item's name, description and
// the level and VIP level it needs (red when the player does not meet them); each kind adds
// the facts of its items: ammunition held, a power-up's time and cooldown, a weapon's damage,
// speed, defence ignorance, damage type and ammunition, a vehicle's stat rows and features.
// The bars are scaled against the catalogue's best of the kind; a best of 0 gives an empty or
// a full bar, never an undefined one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsTypes.h"
#include "game/progress/stats/StatIconList.h"
#include "game/shell/store/StatView.h"

namespace engine {
class SceneObject;
}

namespace game {

class ShopCategory;
class ShopItem;

class ShopInfoPanel : public engine::Component {
public:
    // The item kind the panel shows.
    ItemsTypes Type = ItemsTypes::None;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> LvlRequirement;
    engine::Ref<engine::Text> VipRequirement;
    engine::Ref<engine::Text> Description;

    virtual void ShowInfo(GameItem* incItem);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Type", &ShopInfoPanel::Type);
        v.Field("ItemName", &ShopInfoPanel::ItemName);
        v.Field("LvlRequirement", &ShopInfoPanel::LvlRequirement);
        v.Field("VipRequirement", &ShopInfoPanel::VipRequirement);
        v.Field("Description", &ShopInfoPanel::Description);
    }
};

class ShopInfoPanelAmmo : public ShopInfoPanel {
public:
    engine::Ref<engine::Text> AmmoTypeText;
    engine::Ref<engine::Text> CurrAmmoAmountText;

    void ShowInfo(GameItem* incItem) override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopInfoPanel::DescribeFields(v);
        v.Field("AmmoTypeText", &ShopInfoPanelAmmo::AmmoTypeText);
        v.Field("CurrAmmoAmountText", &ShopInfoPanelAmmo::CurrAmmoAmountText);
    }
};

class ShopInfoPanelPowerUp : public ShopInfoPanel {
public:
    engine::Ref<engine::Slider> RemainingTimeSlider;
    engine::Ref<engine::Slider> RemainingCooldownSlider;

    void ShowInfo(GameItem* incItem) override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopInfoPanel::DescribeFields(v);
        v.Field("RemainingTimeSlider", &ShopInfoPanelPowerUp::RemainingTimeSlider);
        v.Field("RemainingCooldownSlider", &ShopInfoPanelPowerUp::RemainingCooldownSlider);
    }
};

class ShopInfoPanelWeapons : public ShopInfoPanel {
public:
    engine::Ref<engine::Slider> DamageSlider;
    engine::Ref<engine::Slider> AttackSpeedSlider;
    engine::Ref<engine::Text> DefenceIgnorenceText;
    engine::Ref<engine::Text> DamageTypeText;
    engine::Ref<engine::SceneObject> AmmoTypeContainer;
    engine::Ref<engine::Text> AmmoTypeText;
    engine::Ref<engine::Image> AmmoTypeImage;
    // The ammunition of the weapon last shown, for the jump to buying it.
    engine::Ref<ShopCategory> ammoCategory;
    engine::Ref<ShopItem> ammoShopItem;

    void ShowInfo(GameItem* incItem) override;
    // Opens the store on the shown weapon's ammunition.
    void JumpToAmmoBuying();

    template <class V>
    static void DescribeFields(V& v) {
        ShopInfoPanel::DescribeFields(v);
        v.Field("DamageSlider", &ShopInfoPanelWeapons::DamageSlider);
        v.Field("AttackSpeedSlider", &ShopInfoPanelWeapons::AttackSpeedSlider);
        v.Field("DefenceIgnorenceText", &ShopInfoPanelWeapons::DefenceIgnorenceText);
        v.Field("DamageTypeText", &ShopInfoPanelWeapons::DamageTypeText);
        v.Field("AmmoTypeContainer", &ShopInfoPanelWeapons::AmmoTypeContainer);
        v.Field("AmmoTypeText", &ShopInfoPanelWeapons::AmmoTypeText);
        v.Field("AmmoTypeImage", &ShopInfoPanelWeapons::AmmoTypeImage);
        v.Method("JumpToAmmoBuying", &ShopInfoPanelWeapons::JumpToAmmoBuying);
    }
};

class ShopInfoPanelVehicles : public ShopInfoPanel {
public:
    engine::Ref<StatViewVehicles> statViewPrefab;
    engine::Ref<AdditionalFeatureVehicles> additionalFeaturePrefab;
    // The rows' parent.
    engine::Ref<engine::SceneObject> statViewHolder;
    engine::Ref<StatIconList> statDefinitions;

    void ShowInfo(GameItem* incItem) override;

    template <class V>
    static void DescribeFields(V& v) {
        ShopInfoPanel::DescribeFields(v);
        v.Field("statViewPrefab", &ShopInfoPanelVehicles::statViewPrefab);
        v.Field("additionalFeaturePrefab", &ShopInfoPanelVehicles::additionalFeaturePrefab);
        v.Field("statViewHolder", &ShopInfoPanelVehicles::statViewHolder);
        v.Field("statDefinitions", &ShopInfoPanelVehicles::statDefinitions);
    }
};

// Sets a bar's range 0..max and its value; a range that is not a positive finite number gives
// an empty bar, or a full one for a value beyond every range.
void SetBar(engine::Slider* bar, float max, float value);

}  // namespace game
