/*
 * Turns the build's address settings into strings and joins the package name to the store address
 * whenever it is asked for.
 */
#include "game/shell/menu/MenuLinks.h"

#include "game/services/AdsIds.h"

#ifndef CITY_PRIVACY_POLICY_URL
#error "the menu's links are build settings: configure with CMake"
#endif

namespace game {

const std::string MenuLinks::PrivacyPolicy = CITY_PRIVACY_POLICY_URL;
const std::string MenuLinks::StoreDetails = CITY_STORE_DETAILS_URL;

std::string MenuLinks::ThisAppInStore() { return StoreDetails + AdsIds::PackageName; }

}  // namespace game
