#pragma once
// The HUD's read-outs of the player's stored values (money, gems, experience, level, VIP):
// each follows one value of PlayerInfoManager, shows it as it is when it comes on and again
// at every change. A number is a text after its caption; the VIP level is the store icon of
// the VIP bonus of that level.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoType.h"

namespace game {

class PlayerInfoDisplayBase : public engine::Component {
public:
    // The last value shown.
    int32_t InfoValue = 0;

    // Which value to follow.
    virtual PlayerInfoType GetInfoType() const = 0;
    // Shows InfoValue.
    virtual void Display() = 0;

    // Follows the value and shows it as it is now. The player's values may come on after the
    // display in the same scene: then the display joins them at its start.
    void OnCreate() override;
    void OnStart() override;
    void OnChangeValue(int32_t newValue);

private:
    // Subscribes and shows the current value once the manager is there; true once done.
    bool Follow();
    bool following = false;
};

// A number with a caption before it ("Money: 1500").
class PlayerIntInfoDisplay : public PlayerInfoDisplayBase {
public:
    PlayerInfoType InfoType = PlayerInfoType::Money;
    engine::Ref<engine::Text> TextLink;
    std::string BeforeText;

    PlayerInfoType GetInfoType() const override { return InfoType; }
    void Display() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("InfoValue", &PlayerIntInfoDisplay::InfoValue);
        v.Field("InfoType", &PlayerIntInfoDisplay::InfoType);
        v.Field("TextLink", &PlayerIntInfoDisplay::TextLink);
        v.Field("BeforeText", &PlayerIntInfoDisplay::BeforeText);
    }
};

// The VIP level as the store's icon of the VIP bonus of that level. Without a store, or
// without a VIP bonus of the level in it, the image shows nothing rather than a stale icon;
// at VIP level 0 the image keeps what the scene gave it.
class PlayerVipLevelDisplay : public PlayerInfoDisplayBase {
public:
    engine::Ref<engine::Image> ImageLink;

    PlayerInfoType GetInfoType() const override { return PlayerInfoType::VipLvL; }
    void Display() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("InfoValue", &PlayerVipLevelDisplay::InfoValue);
        v.Field("ImageLink", &PlayerVipLevelDisplay::ImageLink);
    }
};

// Follows the experience and draws nothing itself: its slider and text are the scene's (the
// demo HUD shows the experience with a PlayerIntInfoDisplay instead).
class PlayerExperienceDisplay : public PlayerInfoDisplayBase {
public:
    engine::Ref<engine::Slider> SliderLink;
    engine::Ref<engine::Text> TextLink;

    PlayerInfoType GetInfoType() const override { return PlayerInfoType::Experience; }
    void Display() override {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("InfoValue", &PlayerExperienceDisplay::InfoValue);
        v.Field("SliderLink", &PlayerExperienceDisplay::SliderLink);
        v.Field("TextLink", &PlayerExperienceDisplay::TextLink);
    }
};

}  // namespace game
