/*
 * Turns one dialog description into two templates by running the same builder over two sets of
 * measures. The builder makes a canvas with a shade and a box, and hands the listener on that
 * canvas the paths of the box's parts, so element names and path strings have to change together.
 * RATE and LATER call the listener by method name, while the stars carry no call and reach it as a
 * list of paths.
 */
#include "citygen/interface/CityRateDialog.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// The box and its parts, wide for a landscape screen, tall for a portrait one.
struct DialogLayout {
    // Positions are offsets from the middle of the box. `starStep` runs from centre to centre, so
    // `starSize` has to stay below it to leave a gap between stars.
    int width, height;
    int starStep, starSize;
    int titleY, messageY, starsY, finalY;
    int rateX, rateY, laterX, laterY;
};

// Half the width must hold two steps and half a star: 2 * 150 + 55 = 355 of 500 here, 2 * 115 + 48
// = 278 of 320 in portrait. Portrait also puts RATE above LATER instead of beside it.
constexpr DialogLayout kLandscape{1000, 620, 150, 110, 220, 150, 30, -90, -170, -220, 170, -220};
constexpr DialogLayout kPortrait{640, 960, 115, 96, 360, 280, 130, 0, 0, -220, 0, -340};

// Shared by the star buttons and the passive look, so a fresh star already looks like an unchosen
// one.
const Json kUnlit = Json::array({0.35, 0.35, 0.4, 1});
const Json kLit = Json::array({1.0, 0.8, 0.1, 1});

// The look a star takes, kept out of sight.
Json StarLook(const char* name, const char* sprite, const Json& colour) {
    Json look = Element(name, Json::array({Component("UI.Image", {{"Color", colour}, {"Sprite", sprite}, {"CatchesPointers", false}})}),
                        Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({10, 10}));
    look["active"] = false;
    return look;
}

// A star button named by its number, 0 (one star) to 4; the dialog hears its click itself.
Json StarButton(int number, const DialogLayout& l) {
    // Number 2 is the middle star: with a step of 150 the five stand at -300, -150, 0, 150 and
    // 300.
    const std::string name = std::to_string(number);
    return Element(name.c_str(),
                   Json::array({Component("UI.Image", {{"Color", kUnlit}, {"Sprite", "RateStarPassive"}}), Component("UI.Button")}),
                   Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({l.starSize, l.starSize}),
                   Json::array({(number - 2) * l.starStep, l.starsY}));
}

Json Dialog(const char* name, const DialogLayout& l) {
    const std::string root = name;
    const std::string box = root + "/Box";
    Json final = Label("Final", "THANK YOU! A RATING IN THE STORE HELPS US A LOT.", Json::array({0, l.finalY}), 30);
    // Component 0 of an element is its layout. The text width is the box less 30 on each side: 940
    // of 1000 in landscape, 580 of 640 in portrait.
    final["components"][0]["fields"]["SizeDelta"] = Json::array({l.width - 60, 60});
    // Off at first; the listener gets its path as `finalPanel`.
    final["active"] = false;
    Json message = Label("Message", "HOW MANY STARS DO YOU GIVE IT?", Json::array({0, l.messageY}), 32);
    message["components"][0]["fields"]["SizeDelta"] = Json::array({l.width - 60, 60});
    Json title = Label("Title", "", Json::array({0, l.titleY}), 52);
    title["components"][0]["fields"]["SizeDelta"] = Json::array({l.width - 60, 70});
    Json children = Json::array({StarLook("PassiveStar", "RateStarPassive", kUnlit), StarLook("ActiveStar", "RateStarActive", kLit),
                                 title, message});
    Json stars = Json::array();
    for (int i = 0; i < 5; ++i) {
        children.push_back(StarButton(i, l));
        // Added in the same turn as the button, so entry i of the list names button i, as in
        // "NativeAndroidRateDialogMenu/Box/0".
        stars.push_back(box + "/" + std::to_string(i));
    }
    children.push_back(final);
    children.push_back(ClickingButton("Rate", "RATE", Json::array({l.rateX, l.rateY}),
                                      ClickCall(root, "NativeAndroidRateDialogListener", "rateInStoreClicked")));
    children.push_back(ClickingButton("Later", "LATER", Json::array({l.laterX, l.laterY}),
                                      ClickCall(root, "NativeAndroidRateDialogListener", "laterBtnClicked")));
    Json panel = Element("Box", Json::array({Backdrop(Json::array({0.08, 0.09, 0.14, 0.97}))}), Json::array({0.5, 0.5, 0.5, 0.5}),
                         Json::array({l.width, l.height}));
    // The box takes copies of its parts, so `title`, `message` and `final` must be finished before
    // they are added above.
    panel["children"] = std::move(children);
    // The shade takes every tap outside the box: the menu below waits for the answer.
    Json shade = Element("Shade", Json::array({Backdrop(Json::array({0, 0, 0, 0.7}))}));
    // Over the menu and its panels, under the ad network's own screens.
    Json canvas = Component("UI.Canvas", {{"SortingOrder", 800},
                                          {"ScaleWithScreenSize", true},
                                          {"ReferenceResolution", Json::array({1920, 1080})},
                                          {"MatchWidthOrHeight", 0.5}});
    return {{"name", name},
            {"components", Json::array({canvas, Component("NativeAndroidRateDialogListener", {{"passiveStar", box + "/PassiveStar"},
                                                                                             {"activeStar", box + "/ActiveStar"},
                                                                                             {"title", box + "/Title"},
                                                                                             {"stars", stars},
                                                                                             {"finalPanel", box + "/Final"},
                                                                                             {"rateButton", box + "/Rate"},
                                                                                             {"exitButton", box + "/Later"}})})},
            {"children", Json::array({shade, panel})}};
}

}  // namespace

std::vector<TemplateFile> RateDialogTemplates() {
    return {{"NativeAndroidRateDialogMenu", Dialog("NativeAndroidRateDialogMenu", kLandscape)},
            {"PotraitNativeAndroidRateDialogMenu", Dialog("PotraitNativeAndroidRateDialogMenu", kPortrait)}};
}

}  // namespace citygen
