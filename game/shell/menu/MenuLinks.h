#pragma once
// The addresses the menu opens in the browser besides its own more-apps link: the
// privacy-policy page and the app store's details page, which is followed by this app's
// identifier. They are build settings (CMake's CITY_PRIVACY_POLICY_URL and CITY_STORE_DETAILS_URL).

#include <string>

namespace game {

struct MenuLinks {
    static const std::string PrivacyPolicy;
    static const std::string StoreDetails;
    // The store's details address of this app.
    static std::string ThisAppInStore();
};

}  // namespace game
