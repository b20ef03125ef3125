#pragma once
// One button of the weapon wheel, standing for one loadout slot of the hero. A wheel slot is
// unlocked once by a fully watched rewarded video ("Slot" + index = 1, kept across restarts);
// the reward also gives the weapon held until then unlimited reserve. Later taps frame the
// chosen button and, after 0.2 s of real time (play is paused under the wheel), choose the
// slot and close the wheel; a slot that must be bought first asks for its purchase instead.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct WeaponSlot;
class WeaponController;

class UIWeaponHelper : public engine::Component {
public:
    static constexpr const char* SlotKeyPrefix = "Slot";
    static constexpr float SelectDelay = 0.2f;

    int32_t RelatedSlotIndex = 0;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ButtonIcon;
    engine::Ref<engine::Image> WeaponIcon;
    engine::SpritePtr EmptySlotIcon;
    engine::Ref<engine::SceneObject> WaterMark;
    engine::Ref<engine::Text> adText;
    engine::Ref<engine::SceneObject> adTag;
    // Selects without ads.
    bool testGuns = false;
    bool rewardedWeaponUnlocked = true;

    // The hero's slot this button stands for; null without a hero or outside his set.
    WeaponSlot* RelatedSlot() const;
    // The slot needs an item that is not bought yet.
    bool SlotIsLocked() const;
    std::string SlotKey() const { return SlotKeyPrefix + std::to_string(RelatedSlotIndex); }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    void HandleUnlockBool();
    void UpdateImage();
    void RewardedVideoADListener() { WeaponRewardedAd(); }
    void WeaponRewardedAd();
    void ShowRewarded();
    void GiveWeaponReward();
    void SelectWeapon();
    void OnClick();
    void HandleSprites();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RelatedSlotIndex", &UIWeaponHelper::RelatedSlotIndex);
        v.Field("Button", &UIWeaponHelper::Button);
        v.Field("ButtonIcon", &UIWeaponHelper::ButtonIcon);
        v.Field("WeaponIcon", &UIWeaponHelper::WeaponIcon);
        v.Field("EmptySlotIcon", &UIWeaponHelper::EmptySlotIcon);
        v.Field("WaterMark", &UIWeaponHelper::WaterMark);
        v.Field("adText", &UIWeaponHelper::adText);
        v.Field("adTag", &UIWeaponHelper::adTag);
        v.Field("testGuns", &UIWeaponHelper::testGuns);
        v.Field("rewardedWeaponUnlocked", &UIWeaponHelper::rewardedWeaponUnlocked);
    }

private:
    static WeaponController* HeroWeapons();
    // The held ranged weapon gets unlimited reserve with its authored magazine size.
    static void UnlimitCurrentWeapon();
    void HideAdMarks();
    void ChooseAndClose();
    void AskForPurchase();
    engine::Routine SelectRoutine();
};

}  // namespace game
