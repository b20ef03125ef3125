/*
 * Drives one slot button of the weapon wheel: its icon, its advert marks and what a tap leads to.
 * The slot is looked up afresh through the hero's weapon controller by RelatedSlotIndex, so
 * nothing about it is cached. A stored flag per slot records the reward; without it
 * WeaponRewardedAd shows a rewarded video, and with it the slot is selected after a short delay.
 * Both ways end in ChooseAndClose, or in the purchase dialog while the slot is still locked.
 */
#include "game/combat/wheel/UIWeaponHelper.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/combat/weapons/WeaponSet.h"
#include "game/player/PlayerManager.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/ShopManager.h"
#include "game/shell/WeaponDialogPanel.h"

ENGINE_REGISTER_COMPONENT(game::UIWeaponHelper, "UIWeaponHelper");

namespace game {

namespace {

// Written through at once, so an unlock survives a restart.
void StoreFlag(const std::string& key, int32_t value) {
    engine::Preferences().SetInt(key, value);
    engine::Preferences().Flush();
}

}  // namespace

WeaponController* UIWeaponHelper::HeroWeapons() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->WeaponController() : nullptr;
}

// Null when there is no player manager, no controller, or the index lies outside the set.
WeaponSlot* UIWeaponHelper::RelatedSlot() const {
    WeaponController* weapons = HeroWeapons();
    return weapons ? weapons->WeaponSet.Slot(RelatedSlotIndex) : nullptr;
}

// A slot that can't be found counts as not locked, so callers don't offer a purchase for it.
bool UIWeaponHelper::SlotIsLocked() const {
    const WeaponSlot* slot = RelatedSlot();
    return slot && !slot->Available();
}

void UIWeaponHelper::OnCreate() { HandleUnlockBool(); }

void UIWeaponHelper::OnEnable() {
    UpdateImage();
    HandleUnlockBool();
}

void UIWeaponHelper::OnStart() {
    // A reference already assigned is kept; otherwise the component on this same object is used.
    // Without a button no listener is added.
    if (!Button) Button.Reset(Owner().GetComponent<engine::Button>());
    if (!ButtonIcon) ButtonIcon.Reset(Owner().GetComponent<engine::Image>());
    if (engine::Button* button = Button.Get()) {
        // With testGuns on, a tap goes straight to SelectWeapon, past the stored reward flag and
        // the lock check.
        if (testGuns) button->OnClick().AddListener(this, [this] { SelectWeapon(); });
        else button->OnClick().AddListener(this, [this] { RewardedVideoADListener(); });
    }
}

void UIWeaponHelper::HideAdMarks() {
    if (engine::Text* text = adText.Get()) text->Owner().SetActive(false);
    if (engine::SceneObject* tag = adTag.Get()) tag->SetActive(false);
}

void UIWeaponHelper::HandleUnlockBool() {
    // Only ever raises the unlocked state: a missing flag leaves rewardedWeaponUnlocked and the
    // marks as they are.
    if (engine::Preferences().GetInt(SlotKey(), 0) != 1) return;
    rewardedWeaponUnlocked = true;
    HideAdMarks();
}

void UIWeaponHelper::UpdateImage() {
    const WeaponSlot* slot = RelatedSlot();
    if (!slot) return;
    const Weapon* weapon = slot->WeaponPrefab.Get();
    engine::Button* button = Button.Get();
    engine::Image* icon = WeaponIcon.Get();
    if (!weapon) {
        const bool locked = SlotIsLocked();
        // An empty slot reacts to taps only while locked, because then the tap can lead to its
        // purchase; an empty slot already available has nothing to choose.
        if (button) button->Interactable = locked;
        if (icon) {
            const ShopManager* shop = ShopManager::Instance();
            icon->SetSprite(locked ? (shop ? shop->ShopIcons.LockedSlotSprite : nullptr) : EmptySlotIcon);
        }
        if (engine::SceneObject* mark = WaterMark.Get()) mark->SetActive(true);
    } else {
        if (button) button->Interactable = true;
        if (icon) icon->SetSprite(weapon->image);
        if (engine::SceneObject* mark = WaterMark.Get()) mark->SetActive(false);
    }
}

void UIWeaponHelper::WeaponRewardedAd() {
    const int32_t stored = engine::Preferences().GetInt(SlotKey(), 0);
    if (stored != 0) {
        StartRoutine(SelectRoutine());
        if (KelmRemoteConfig::Inter_weapons_Leave) MyAdsScript::ShowInterstatialAd("Inter_weapons_Leave");
    } else {
        ShowRewarded();
        engine::Log::Info("Slot;" + std::to_string(stored));
    }
}

void UIWeaponHelper::ShowRewarded() {
    // The callback may run after this button is gone, so it holds a Ref and checks it instead of
    // capturing the raw pointer.
    const engine::Ref<UIWeaponHelper> self(this);
    MyAdsScript::ShowRewardedVideo("Wheels_weapon", [self] {
        if (UIWeaponHelper* helper = self.Get()) helper->GiveWeaponReward();
    });
}

void UIWeaponHelper::UnlimitCurrentWeapon() {
    WeaponController* weapons = HeroWeapons();
    // The cast gives null for an empty hand or a weapon that isn't ranged, and both are left
    // untouched.
    auto* gun = weapons ? dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    if (!gun) return;
    gun->IsFiniteAmmo = false;
    gun->AmmoCartridgeCapacity = gun->actualAmmoCount;
}

// The reward is stored before the lock is checked, so a player who still has to buy the slot keeps
// it and needs no second video afterwards.
void UIWeaponHelper::GiveWeaponReward() {
    UnlimitCurrentWeapon();
    rewardedWeaponUnlocked = true;
    StoreFlag(SlotKey(), 1);
    engine::Log::Info("Slot;" + std::to_string(engine::Preferences().GetInt(SlotKey(), 0)));
    HideAdMarks();
    HandleSprites();
    // A slot still to be bought asks for its purchase, as a tap on it does.
    if (SlotIsLocked()) AskForPurchase();
    else ChooseAndClose();
}

void UIWeaponHelper::SelectWeapon() {
    UnlimitCurrentWeapon();
    ChooseAndClose();
}

// The wheel closes even when there is no hero controller to choose with.
void UIWeaponHelper::ChooseAndClose() {
    if (WeaponController* weapons = HeroWeapons()) weapons->ChooseSlot(RelatedSlotIndex);
    if (WeaponManager* manager = WeaponManager::Instance()) manager->CloseWeaponPanel();
}

void UIWeaponHelper::AskForPurchase() {
    const WeaponSlot* slot = RelatedSlot();
    const engine::Ref<UIWeaponHelper> self(this);
    // Redraws the button from the slot's state at the time of the callback, as the lock may have
    // gone by then.
    WeaponDialogPanel::BuyWeaponSlot(slot ? slot->BuyToUnlock.Get() : nullptr, [self] {
        if (UIWeaponHelper* helper = self.Get()) helper->UpdateImage();
    });
}

engine::Routine UIWeaponHelper::SelectRoutine() {
    HandleSprites();
    // Measured in real time because play is paused while the wheel is open. The frames are changed
    // before the wait, so the choice shows at once.
    co_await engine::WaitRealSeconds{SelectDelay};
    OnClick();
}

void UIWeaponHelper::OnClick() {
    // The lock comes before the reward: a rewarded slot that is still to be bought opens the
    // dialog. An available slot without the reward does nothing here.
    if (SlotIsLocked()) {
        AskForPurchase();
        return;
    }
    if (rewardedWeaponUnlocked) ChooseAndClose();
}

void UIWeaponHelper::HandleSprites() {
    WeaponController* weapons = HeroWeapons();
    if (!weapons) return;
    if (engine::Transform* parent = GetTransform().Parent()) {
        // Resets every sibling that has both a button and an image, normally this one included, so
        // the chosen frame has to be set after the loop. Children without a button keep their
        // sprites.
        for (engine::Transform* child : parent->Children())
            if (child->Owner().GetComponent<engine::Button>())
                if (auto* image = child->Owner().GetComponent<engine::Image>()) image->SetSprite(weapons->unSelect);
    }
    if (engine::Image* icon = ButtonIcon.Get()) icon->SetSprite(weapons->select);
}

}  // namespace game
