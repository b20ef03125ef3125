/*
 * Builds the ad-break canvas, whose GameplayTimerAd component gets the panel, its OK button and
 * the counter text as scene paths. The counter is a sibling of the panel, not its child, so it can
 * show while the panel is switched off.
 */
#include "citygen/interface/CityTimerAd.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Both the root's name and the start of each path below, so changing it here keeps them in step.
const std::string kTimerAdRoot = "TimerAd";

}  // namespace

Json TimerAd() {
    Json counter = Label("Counter", "", Json::array({0, 200}), 44);
    Json panel = Element("AdBreak", Json::array({Component("UI.Image", {{"Color", Json::array({0.04, 0.05, 0.08, 0.9})}})}));
    // Starts switched off. Its OK button is given no click call here; the component gets the
    // button's path instead.
    panel["active"] = false;
    panel["children"] = Json::array({Label("Title", "AD BREAK", Json::array({0, 120}), 64),
                                     Label("Message", "AN AD WILL FOLLOW. PLAY GOES ON AFTER IT.", Json::array({0, 30}), 32),
                                     PushButton("Ok", "OK", Json::array({0, -110}))});
    // Over the HUD and the help offers, under the ad network's own screen.
    return {{"name", kTimerAdRoot},
            {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 8}}),
                                        Component("GameplayTimerAd", {{"ok", kTimerAdRoot + "/AdBreak/Ok"},
                                                                      {"adBreakPanel", kTimerAdRoot + "/AdBreak"},
                                                                      {"adCounter", kTimerAdRoot + "/Counter"},
                                                                      {"adCounterText", kTimerAdRoot + "/Counter"}})})},
            {"children", Json::array({counter, panel})}};
}

}  // namespace citygen
