#pragma once
// The one panel of the rewarded offers that interrupt play (health, stamina, a weapon, a
// vehicle, revival, fuel, the cheats). The hub opens and closes it, pausing play while it is
// open; on opening it writes the kind's title, question and button and shows the kind's
// medium rectangle. The reward button plays a rewarded video whose completion grants the
// kind's reward and closes the panel; the close button declines, which for the revive offer
// is the player's real death, and shows the kind's interstitial when its switch is on.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/services/RewardType.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

class UniversalPopup : public engine::Component {
public:
    // What one kind of offer says and where its ads go.
    struct Offer {
        std::string_view title;
        std::string_view description;
        std::string_view button;
        std::string_view mrec;
        std::string_view rewardedPlacement;
        // The interstitial switch read on closing (its name is the interstitial's placement),
        // none for no interstitial.
        const bool* closeSwitch = nullptr;
        std::string_view closeSwitchName;
        // Opening shows the close hint exactly when the switch is on.
        bool opensWithHint = false;
    };
    static const Offer& OfferOf(RewardType kind);

    // The fuel prompt of the vehicle listens: the refill video was watched (the fuel is filled
    // and its countdown waits until the game scene loads again), or the offer was declined (its
    // countdown stops and the scene restarts).
    static inline engine::Event<> FuelVideoWatched;
    static inline engine::Event<> FuelOfferDeclined;
    // The phone listens: the cheat codes were unlocked by a watched video.
    static inline engine::Event<> CheatsUnlocked;

    RewardType rewardType = RewardType::None;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> rewardBtn;
    // Declines the fuel offer (a restart); hidden for the other kinds.
    engine::Ref<engine::Button> restart;
    engine::Ref<engine::SceneObject> panel;
    // The hub's health button, hidden by the health and revive grants.
    engine::Ref<engine::SceneObject> watchVideoHealthBtn;
    // The world object that opened the offer, or none.
    engine::Ref<engine::SceneObject> activePickupObj;
    int32_t lastPickUpGun = 0;
    engine::Ref<engine::Button> getinBtn;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> mainBtnText;
    // The hint that closing shows an ad, and the same on the restart button.
    engine::Ref<engine::SceneObject> closeAdText;
    engine::Ref<engine::SceneObject> fuelAdText;

    // Binds the buttons (close and restart decline, the reward button watches) and hides the
    // restart button.
    void OnStart() override;
    // Writes the kind's texts and shows its medium rectangle and close hint.
    void Init();
    // Plays the kind's rewarded video; once watched the reward is granted and the panel closes.
    void GiveReward();
    // Declines the offer.
    void Close();
    // Hides the panel (and the medium rectangle when asked) and lets the hub resume play.
    void ClosePnl(bool hideMrec);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("rewardType", &UniversalPopup::rewardType);
        v.Field("closeBtn", &UniversalPopup::closeBtn);
        v.Field("rewardBtn", &UniversalPopup::rewardBtn);
        v.Field("restart", &UniversalPopup::restart);
        v.Field("panel", &UniversalPopup::panel);
        v.Field("watchVideoHealthBtn", &UniversalPopup::watchVideoHealthBtn);
        v.Field("activePickupObj", &UniversalPopup::activePickupObj);
        v.Field("lastPickUpGun", &UniversalPopup::lastPickUpGun);
        v.Field("getinBtn", &UniversalPopup::getinBtn);
        v.Field("title", &UniversalPopup::title);
        v.Field("description", &UniversalPopup::description);
        v.Field("mainBtnText", &UniversalPopup::mainBtnText);
        v.Field("closeAdText", &UniversalPopup::closeAdText);
        v.Field("fuelAdText", &UniversalPopup::fuelAdText);
        v.Method("Init", &UniversalPopup::Init);
        v.Method("GiveReward", &UniversalPopup::GiveReward);
        v.Method("Close", &UniversalPopup::Close);
    }

private:
    // The kind's reward, after a watched video.
    void Grant(RewardType kind);
    void GrantWeapon();
    bool bound = false;
};

}  // namespace game
