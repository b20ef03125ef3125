#pragma once
// One kind of help a help offer can give, on a child of the help manager: what the yes/no
// question says, and what accepting it grants (health, mission time, stamina, a repair of
// the hero's vehicle, money or gems, ammunition). The numbers are set in the scene.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/services/HelpfullAdsType.h"

namespace game {

class HelpfulAds : public engine::Component {
public:
    // The question of the yes/no panel.
    std::string Message;

    virtual HelpfullAdsType HelpType() const { return HelpfullAdsType::None; }
    // Grants the help.
    virtual void HelpAccepted() {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Message", &HelpfulAds::Message);
    }
};

// Health back: from below zero to 1 first, then a share of the maximum, with a log line.
class HealingAds : public HelpfulAds {
public:
    float HealProcent = 0.25f;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Heal; }
    void HelpAccepted() override;

    template <class V>
    static void DescribeFields(V& v) {
        HelpfulAds::DescribeFields(v);
        v.Field("HealProcent", &HealingAds::HealProcent);
    }
};

// More time on the running mission's countdown, a share of its full time.
class TimeAds : public HelpfulAds {
public:
    float ProcentTime = 0.25f;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Time; }
    void HelpAccepted() override;

    template <class V>
    static void DescribeFields(V& v) {
        HelpfulAds::DescribeFields(v);
        v.Field("ProcentTime", &TimeAds::ProcentTime);
    }
};

// Stamina back, a share of its maximum.
class SecondBreathAds : public HelpfulAds {
public:
    float RecoveryProcent = 0.5f;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Stamina; }
    void HelpAccepted() override;

    template <class V>
    static void DescribeFields(V& v) {
        HelpfulAds::DescribeFields(v);
        v.Field("RecoveryProcent", &SecondBreathAds::RecoveryProcent);
    }
};

// A repair of the vehicle the hero drove last, a share of its maximum health.
class RepairAds : public HelpfulAds {
public:
    float RepairProcent = 0.5f;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::VehicleRepair; }
    void HelpAccepted() override;

    template <class V>
    static void DescribeFields(V& v) {
        HelpfulAds::DescribeFields(v);
        v.Field("RepairProcent", &RepairAds::RepairProcent);
    }
};

// Money (with a log line) or gems; one component stands for the money help, the free money
// or the free gems by its AdsType.
class MoneyAds : public HelpfulAds {
public:
    bool ByGems = false;
    int32_t AddedMoney = 300;
    HelpfullAdsType AdsType = HelpfullAdsType::Money;
    HelpfullAdsType HelpType() const override { return AdsType; }
    void HelpAccepted() override;

    template <class V>
    static void DescribeFields(V& v) {
        HelpfulAds::DescribeFields(v);
        v.Field("ByGems", &MoneyAds::ByGems);
        v.Field("AddedMoney", &MoneyAds::AddedMoney);
        v.Field("AdsType", &MoneyAds::AdsType);
    }
};

// Ammunition for the weapon in the hero's hands.
class AmmoAds : public HelpfulAds {
public:
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Ammo; }
    void HelpAccepted() override;

    template <class V>
    static void DescribeFields(V& v) {
        HelpfulAds::DescribeFields(v);
    }
};

}  // namespace game
