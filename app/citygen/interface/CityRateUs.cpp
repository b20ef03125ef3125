/*
 * Builds the rating canvas as a tree of switched-off parts: a background holding the star panel
 * and the thank-you panel. The "RateUsPopup" on the root gets the paths of the background, both
 * panels and the gold fills, and the buttons call back to it by method name. Since the links are
 * plain strings, a renamed element needs its path changed too.
 */
#include "citygen/interface/CityRateUs.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// These three build on each other and are set up in the order they stand, so `kRoot` must stay
// first and `kBackground` ahead of `kPanel`.
const std::string kRoot = "RateUs";
const std::string kBackground = kRoot + "/Background";
const std::string kPanel = kBackground + "/Panel";

// A grey star button; its gold fill (the popup's star object) shows once chosen.
Json StarButton(int index) {
    // Names count from 1 but methods from 0: index 0 gives "Star1" calling "StarClick0", at x = (0
    // - 2) * 140 = -280.
    const std::string name = "Star" + std::to_string(index + 1);
    const std::string method = "StarClick" + std::to_string(index);
    Json button = Element(name.c_str(),
                          Json::array({Component("UI.Image", {{"Color", Json::array({0.35, 0.35, 0.4, 1})}}),
                                       Component("UI.Button", {{"OnClick", ClickCall(kRoot, "RateUsPopup", method.c_str())}})}),
                          Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({110, 110}), Json::array({(index - 2) * 140, 0}));
    // Stretched over the button and 16 smaller each way, 94 of 110, so a grey rim stays visible.
    // It leaves pointers to the button beneath.
    Json gold = Element("Gold", Json::array({Component("UI.Image", {{"Color", Json::array({1.0, 0.8, 0.1, 1})}, {"CatchesPointers", false}})}),
                        Json::array({0, 0, 1, 1}), Json::array({-16, -16}));
    gold["active"] = false;
    button["children"] = Json::array({gold});
    return button;
}

// One for each panel; both make the same call, and both can be named "Close" because their parents
// differ.
Json CloseButton(const char* name) { return ClickingButton(name, "CLOSE", Json::array({0, -200}), ClickCall(kRoot, "RateUsPopup", "HideMrec")); }

}  // namespace

Json RateUs() {
    Json panel = Element("Panel", Json::array());
    // Background and panel are each off, so both have to be switched on before the stars show.
    panel["active"] = false;
    panel["children"] = Json::array({Label("Title", "ENJOYING THE CITY?", Json::array({0, 200}), 56),
                                     Label("Message", "TAP A STAR TO RATE US", Json::array({0, 120}), 32)});
    Json stars = Json::array();
    Json starPaths = Json::array();
    for (int i = 0; i < 5; ++i) {
        panel["children"].push_back(StarButton(i));
        // Listed in star order, from "RateUs/Background/Panel/Star1/Gold" up to "Star5", matching
        // the numbers in the click methods.
        starPaths.push_back(kPanel + "/Star" + std::to_string(i + 1) + "/Gold");
    }
    panel["children"].push_back(CloseButton("Close"));
    Json thanks = Element("ThankYou", Json::array());
    thanks["active"] = false;
    thanks["children"] = Json::array({Label("Title", "THANK YOU!", Json::array({0, 120}), 64),
                                      Label("Message", "WE WILL KEEP MAKING THE CITY BETTER.", Json::array({0, 30}), 32),
                                      CloseButton("Close")});
    Json background = Element("Background", Json::array({Backdrop(Json::array({0.02, 0.03, 0.06, 0.85}))}));
    background["active"] = false;
    background["children"] = Json::array({panel, thanks});
    // Over the HUD and the ad break, under the ad network's own screen.
    return {{"name", kRoot},
            {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 8}}),
                                        Component("RateUsPopup", {{"rateUsBG", kBackground},
                                                                  {"rateUsPanel", kPanel},
                                                                  {"thankYouPanel", kBackground + "/ThankYou"},
                                                                  {"stars", starPaths}})})},
            {"children", Json::array({background})}};
}

}  // namespace citygen
