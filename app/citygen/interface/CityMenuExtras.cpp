// The main menu's extras: credits rising in a box on the left, the follow-us buttons and the
// rating button under them, the settings on the right and the star panel over it all.

#include "citygen/interface/CityMenuExtras.h"

#include <string>

#include "citygen/interface/CitySettings.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Anchor minimum, then maximum, each as x and y: both at the middle of the parent's left edge, so
// positions given with it are measured from there.
const Json kLeft = Json::array({0, 0.5, 0, 0.5});

// Carries no component of its own, so it draws nothing; only its place counts, which
// CreditsManager gets by path.
Json Mark(const char* name, double y) {
    return Element(name, Json::array(), kCentre, Json::array({440, 40}), Json::array({0, y}));
}

Json Credits() {
    // Starts empty and switched off, because CreditsManager takes it as its text sample rather
    // than as a line to show.
    Json sample = Label("Line", "", Json::array({0, 0}), 28);
    sample["components"][0]["fields"]["SizeDelta"] = Json::array({440, 40});
    sample["components"][1]["fields"]["CatchesPointers"] = false;
    sample["active"] = false;
    // The paths below spell out where this box and its children end up under "Menu/Main", so
    // renaming or moving one means changing its path too.
    Json box = Element("Credits",
                       Json::array({Backdrop(Json::array({0.05, 0.06, 0.12, 0.6})),
                                    Component("CreditsManager", {{"CreditsLines", Json::array({"CITY", "A game of the city's own team", " ",
                                                                                               "Streets, people and cars", "the city generator"})},
                                                                 {"ScrollSpeed", 1.5},
                                                                 {"TextSample", "Menu/Main/Credits/Line"},
                                                                 {"StartTextPosition", "Menu/Main/Credits/Start"},
                                                                 {"EndTextPosition", "Menu/Main/Credits/End"},
                                                                 {"CreditsPanel", "Menu/Main/Credits"}})}),
                       kLeft, Json::array({480, 300}), Json::array({300, 100}));
    // Element puts the layout at index 0, so index 1 is the backdrop.
    box["components"][1]["fields"]["CatchesPointers"] = false;
    // Lines show only inside the box.
    box["components"].push_back(Component("UI.RectMask"));
    // The box is 300 high, so its edges lie 150 from the centre; a 40-high line centred on a mark
    // at 130 just reaches the edge.
    box["children"] = Json::array({Mark("Start", -130), Mark("End", 130), sample});
    return box;
}

Json FollowAndRate() {
    Json text = Label("FollowText", "", Json::array({300, -100}), 28);
    // Label takes no anchors, so both are set afterwards; being equal, they keep the size fixed
    // and make x count from the left edge.
    text["components"][0]["fields"]["AnchorMin"] = text["components"][0]["fields"]["AnchorMax"] = Json::array({0, 0.5});
    text["components"][0]["fields"]["SizeDelta"] = Json::array({480, 40});
    auto leftButton = [](const char* name, const char* caption, double x, double y, Json onClick) {
        Json b = ClickingButton(name, caption, Json::array({x, y}), std::move(onClick));
        b["components"][0]["fields"]["AnchorMin"] = b["components"][0]["fields"]["AnchorMax"] = Json::array({0, 0.5});
        b["components"][0]["fields"]["SizeDelta"] = Json::array({220, 70});
        return b;
    };
    // The two follow buttons stand 240 apart and are 220 wide, which leaves a gap of 20, and the
    // rating button is centred below them at 300.
    Json vk = leftButton("FollowVk", "FOLLOW: VK", 180, -160, ClickCall("Menu/Main/FollowVk", "FollowUs", "openVkPage"));
    vk["components"].push_back(Component("FollowUs", {{"bonusText", "Menu/Main/FollowText"}, {"vkPageAddress", "https://localhost/vk-page"},
                                                      {"fbPageAddress", "https://localhost/fb-page"}}));
    // Targets FollowVk on purpose: the single FollowUs component sits on that button and holds
    // both page addresses.
    Json fb = leftButton("FollowFb", "FOLLOW: FB", 420, -160, ClickCall("Menu/Main/FollowVk", "FollowUs", "openFBPage"));
    Json rate = leftButton("RateStars", "RATE ***", 300, -245, ClickCall("Menu", "RateUsMenu", "CheckScenerio"));
    return Json::array({text, vk, fb, rate});
}

}  // namespace

Json MainMenuExtras() {
    Json settings = SettingsBlock("Menu/Main", false);
    settings["components"][0]["fields"]["AnchoredPosition"] = Json::array({-262, -10});  // clear of the buttons in the middle
    Json children = Json::array({Credits(), settings});
    // The loop keeps the returned array alive until it ends, so its elements can be moved out
    // instead of copied.
    for (Json& j : FollowAndRate()) children.push_back(std::move(j));
    return children;
}

Json RatingPanel() {
    Json panel = Element("Rating", Json::array({Backdrop(Json::array({0.05, 0.06, 0.12, 0.95}))}));
    panel["active"] = false;
    Json children = Json::array({Label("Title", "HOW DO YOU LIKE THE CITY?", Json::array({0, 200}), 56)});
    // The stars are spaced 150 apart around the centre: star 1 at -300, star 3 at 0, star 5 at
    // 300.
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "Star" + std::to_string(i);
        // The click entry carries no argument, so the rating is in the method's name: star 3 calls
        // RateUs3.
        const std::string method = "RateUs" + std::to_string(i);
        Json star = PushButton(name.c_str(), std::to_string(i).c_str(), Json::array({-300 + 150 * (i - 1), 40}));
        star["components"][0]["fields"]["SizeDelta"] = Json::array({120, 120});
        star["components"][2]["fields"]["OnClick"] = Json::array({{{"Target", "Menu"}, {"Component", "RateUsMenu"}, {"Method", method}}});
        Json gold = Element("Gold", Json::array({Backdrop(Json::array({1, 0.85, 0.2, 1}))}), kCentre, Json::array({60, 60}), Json::array({0, -30}));
        // Lets a tap on the gold mark reach the star button beneath it.
        gold["components"][1]["fields"]["CatchesPointers"] = false;
        gold["active"] = false;
        star["children"].push_back(gold);
        // Stores a copy, so the gold mark has to be attached before this.
        children.push_back(star);
    }
    Json thanks = Label("Thanks", "THANK YOU!", Json::array({0, -140}), 44);
    thanks["active"] = false;
    children.push_back(thanks);
    panel["children"] = children;
    return panel;
}

// These belong on "Menu" itself, since the stars and the rating button send their clicks to
// RateUsMenu there.
Json MenuExtraComponents() {
    Json stars = Json::array();
    // Must follow the names and the count used in RatingPanel; the first entry is
    // "Menu/Rating/Star1/Gold".
    for (int i = 1; i <= 5; ++i) stars.push_back("Menu/Rating/Star" + std::to_string(i) + "/Gold");
    return Json::array({Component("RateUsMenu", {{"rateUsPanel", "Menu/Rating"},
                                                {"rateUsThanks", "Menu/Rating/Thanks"},
                                                {"goldenStars", stars},
                                                {"rateusBtn", "Menu/Main/RateStars"}}),
                        Component("LocalSoundManager")});
}

}  // namespace citygen
