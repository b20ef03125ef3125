#pragma once
// An offer panel that keeps the answer for the test to give, and counts the offers.

#include "game/services/HelpfullAdsManager.h"

namespace vehicle_testing {

class HeldOffers : public game::HelpfullAdsManager {
public:
    HelpCallback pending;
    game::HelpfullAdsType asked = game::HelpfullAdsType::None;
    int offers = 0;
    void OfferAssistance(game::HelpfullAdsType type, HelpCallback callback) override {
        asked = type;
        ++offers;
        pending = std::move(callback);
    }
};

}  // namespace vehicle_testing
