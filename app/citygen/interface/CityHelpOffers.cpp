/*
 * Builds two scene roots: a canvas with a yes/no panel and a free-money button, and an object
 * whose children are the separate video offers. The canvas root also carries the components that
 * handle the clicks, so the buttons target it by name. Each offer supplies its own question text
 * and leaves the shared panel's texts empty.
 */
#include "citygen/interface/CityHelpOffers.h"

#include <string>
#include <utility>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Serves as the canvas's name, the prefix of its parts' paths and the target of its buttons, so
// all three change together.
const std::string kRoot = "HelpOffers";

// Makes an answer button that calls `method` on the UniversalYesNoPanel of the canvas root. The
// method is found by name, so a misspelling is not caught when compiling.
Json Answer(const char* name, const char* caption, Json at, const char* method) {
    Json b = PushButton(name, caption, std::move(at));
    // Component 2 of a push button is the one that holds OnClick. Assigning a whole array replaces
    // the list of calls rather than adding to it.
    b["components"][2]["fields"]["OnClick"] =
        Json::array({{{"Target", kRoot}, {"Component", "UniversalYesNoPanel"}, {"Method", method}}});
    return b;
}

// The panel's window. The names of its children, and of the header's "Text", have to match the
// paths given to UniversalYesNoPanel in HelpOffers.
Json YesNoContent() {
    Json content = Element("Content", Json::array({Component("UI.Image", {{"Color", Json::array({0.08, 0.1, 0.16, 0.95})}})}),
                           Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({900, 420}));
    // Only this child is switched off, not the canvas root, so the components on the root and the
    // free-money button stay active.
    content["active"] = false;
    Json header = Element("Header", Json::array(), Json::array({0.5, 1, 0.5, 1}), Json::array({900, 70}), Json::array({0, -45}));
    header["children"] = Json::array({Label("Text", "", Json::array({0, 0}), 40)});
    // The message is left blank here because one window serves all the offers; only the answers
    // have fixed captions.
    content["children"] = Json::array({header, Label("Message", "", Json::array({0, 40}), 34),
                                       Answer("Yes", "YES", Json::array({-170, -120}), "YesClick"),
                                       Answer("No", "NO", Json::array({170, -120}), "NoClick")});
    return content;
}

// The free money in the top left corner, under the stat bars.
Json FreeMoneyButton() {
    // This offset counts from the top left corner once the anchors below are set: 120 to the right
    // and 230 down.
    Json b = PushButton("FreeMoney", "FREE $", Json::array({120, -230}));
    b["components"][2]["fields"]["OnClick"] =
        Json::array({{{"Target", kRoot}, {"Component", "FreeMoneyManager"}, {"Method", "ButtonClick"}}});
    // A reference into the button, so the changes below land in `b` itself; a copy would be lost.
    Json& layout = b["components"][0]["fields"];
    // Both anchors are set to the same corner, so the button keeps a fixed size instead of
    // stretching with the screen.
    layout["AnchorMin"] = layout["AnchorMax"] = Json::array({0, 1});
    layout["SizeDelta"] = Json::array({180, 60});
    return b;
}

// Makes one offer as an object with a single component. The message is written last and would
// replace a "Message" passed in `fields`; without extra fields the component gets the message
// alone.
Json Help(const char* name, const char* type, const char* message, Json fields = Json::object()) {
    fields["Message"] = message;
    return {{"name", name}, {"components", Json::array({Component(type, std::move(fields))})}};
}

}  // namespace

// Amounts in the messages are plain text. The gem offer also sets its amount, 10, as a field, so
// both have to change together; the two 300-money offers pass no amount and leave it to the
// component.
Json HelpOffers() {
    Json canvas = {{"name", kRoot},
                   {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 6}}),
                                               Component("UniversalYesNoPanel", {{"Content", kRoot + "/Content"},
                                                                                 {"HeaderContent", kRoot + "/Content/Header"},
                                                                                 {"HeaderText", kRoot + "/Content/Header/Text"},
                                                                                 {"MessageText", kRoot + "/Content/Message"},
                                                                                 {"YesButton", kRoot + "/Content/Yes"}}),
                                               Component("FreeMoneyManager", {{"MoneyButton", kRoot + "/FreeMoney"}})})},
                   {"children", Json::array({FreeMoneyButton(), YesNoContent()})}};
    // The offers rest a minute after each answer.
    Json helps = {{"name", "HelpfullAds"},
                  {"components", Json::array({Component("HelpfullAdsManager", {{"HelpTimerLength", 60}})})},
                  {"children", Json::array({
                                   Help("Heal", "HealingAds", "WATCH A VIDEO TO GET 25% OF YOUR HEALTH BACK?"),
                                   Help("Time", "TimeAds", "WATCH A VIDEO FOR MORE TIME?"),
                                   Help("Stamina", "SecondBreathAds", "OUT OF BREATH. WATCH A VIDEO TO GET YOUR STAMINA BACK?"),
                                   Help("Repair", "RepairAds", "YOUR VEHICLE IS ABOUT TO BLOW UP. WATCH A VIDEO TO REPAIR IT?"),
                                   Help("Money", "MoneyAds", "WATCH A VIDEO FOR 300 MONEY?"),
                                   Help("FreeMoney", "MoneyAds", "WATCH A VIDEO FOR 300 FREE MONEY?", {{"AdsType", "FreeMoney"}}),
                                   Help("FreeGems", "MoneyAds", "WATCH A VIDEO FOR 10 FREE GEMS?",
                                        {{"AdsType", "FreeGems"}, {"ByGems", true}, {"AddedMoney", 10}}),
                                   Help("Ammo", "AmmoAds", "OUT OF AMMO. WATCH A VIDEO TO GET MORE?"),
                               })}};
    // The canvas comes first, then the offers, as two separate roots.
    return Json::array({canvas, helps});
}

}  // namespace citygen
