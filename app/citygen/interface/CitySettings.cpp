// The graphics settings of the game scene: four quality buttons, the view distance, the traffic
// density and the waiting panel, with the manager that applies them and the low device's
// resolution scaler.

#include "citygen/interface/CitySettings.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {


// A bar under a quality button: lit while its level is the stored one.
Json StateBar(const char* name, Json colour) {
    // The button is 64 tall, so its lower edge is at -32; a bar 8 tall centred at -40 spans -36 to
    // -44 and leaves a gap of 4.
    Json bar = Element(name, Json::array({Backdrop(std::move(colour))}), kCentre, Json::array({115, 8}), Json::array({0, -40}));
    // Component 0 is the layout, so the backdrop's image is component 1.
    bar["components"][1]["fields"]["CatchesPointers"] = false;
    return bar;
}

// The click goes to the "QualityButton" on the button itself, found by path, so `block` must be
// where the block really ends up in the scene. `level` is what that component is told to set;
// `caption` is only the text shown.
Json QualityChoice(const std::string& block, const char* name, const char* caption, const char* level, double x, bool applyNow) {
    const std::string path = block + "/" + name;
    Json b = ClickingButton(name, caption, Json::array({x, 180}), ClickCall(path, "QualityButton", "SetQualityLvl"));
    // Narrow enough for four in a row: centres 130 apart leave gaps of 15, and the row runs from
    // -252.5 to 252.5 inside the 520 wide block.
    b["components"][0]["fields"]["SizeDelta"] = Json::array({115, 64});
    // Added behind the button's own children; both bars share one place, and the "QualityButton"
    // gets the path of each.
    b["children"].push_back(StateBar("On", Json::array({1, 0.85, 0.2, 1})));
    b["children"].push_back(StateBar("Off", Json::array({0.3, 0.3, 0.35, 1})));
    b["components"].push_back(Component("QualityButton", {{"ApplyNow", applyNow},
                                                          {"QualityLvl", level},
                                                          {"OnStateObject", path + "/On"},
                                                          {"OffStateObject", path + "/Off"}}));
    return b;
}

// A horizontal slider with its fill and handle, 440 wide, centred at `y`.
Json SettingsSlider(const std::string& block, const char* name, double y, Json sliderFields, Json more) {
    const std::string path = block + "/" + name;
    // Set here rather than by the callers, who pass only the range, so the paths always match the
    // two children made below.
    sliderFields["FillRect"] = path + "/Fill";
    sliderFields["HandleRect"] = path + "/Handle";
    Json components = Json::array({Backdrop(Json::array({0.2, 0.2, 0.25, 1})), Component("UI.Slider", std::move(sliderFields))});
    // The caller's own components go on the same object as the slider, behind it, which leaves the
    // layout at index 0 for `SoundRow` to change.
    for (Json& c : more) components.push_back(std::move(c));
    Json slider = Element(name, std::move(components), kCentre, Json::array({440, 30}), Json::array({0, y}));
    Json fill = Element("Fill", Json::array({Backdrop(Json::array({0.2, 0.5, 0.9, 1}))}));
    fill["components"][1]["fields"]["CatchesPointers"] = false;
    // Anchored to the left edge over the full height, 24 wide and 16 taller than the bar: 46
    // against 30.
    Json handle = Element("Handle", Json::array({Backdrop(Json::array({0.95, 0.95, 1, 1}))}), Json::array({0, 0, 0, 1}), Json::array({24, 16}));
    // Neither fill nor handle catches pointers; the slider's own backdrop does.
    handle["components"][1]["fields"]["CatchesPointers"] = false;
    slider["children"] = Json::array({fill, handle});
    return slider;
}

// A sound row: its name, an on/off toggle and a volume slider of the sound kind.
Json SoundRow(const std::string& block, const char* name, const char* caption, const char* type, double y) {
    // The row adds a level to the paths: for "Sound" the slider is at block + "/Sound/Volume" and
    // its handle one step further down.
    const std::string path = block + "/" + name;
    Json row = Element(name, Json::array(), kCentre, Json::array({480, 50}), Json::array({0, y}));
    Json title = Label("Title", caption, Json::array({-185, 0}), 30);
    // The three parts share the 480 wide row: title -240 to -130, toggle -122 to -78, slider -60
    // to 240.
    title["components"][0]["fields"]["SizeDelta"] = Json::array({110, 50});
    Json check = Element("Check", Json::array({Backdrop(Json::array({1, 0.85, 0.2, 1}))}), kCentre, Json::array({26, 26}));
    check["components"][1]["fields"]["CatchesPointers"] = false;
    // Toggle and slider get the same `type`, which has to match for both to act on one kind of
    // sound; the toggle also gets the slider's path.
    Json toggle = Element("Toggle",
                          Json::array({Backdrop(Json::array({0.2, 0.2, 0.25, 1})), Component("UI.Toggle", {{"IsOn", true}, {"Graphic", path + "/Toggle/Check"}}),
                                       Component("SoundButtonToggle", {{"ValueSlider", path + "/Volume"}, {"Type", type}})}),
                          kCentre, Json::array({44, 44}), Json::array({-100, 0}));
    toggle["children"] = Json::array({check});
    Json volume = SettingsSlider(path, "Volume", 0, {{"MinValue", 0}, {"MaxValue", 1}}, Json::array({Component("SoundSliderController", {{"SoundType", type}})}));
    // `SettingsSlider` makes it 440 wide and centred, which would run under the title and toggle,
    // so it is narrowed and moved right.
    volume["components"][0]["fields"]["SizeDelta"] = Json::array({300, 30});
    volume["components"][0]["fields"]["AnchoredPosition"] = Json::array({90, 0});
    row["children"] = Json::array({title, toggle, volume});
    return row;
}

}  // namespace

// The result must be added directly under the object at `panelPath`, as every path inside starts
// with `panelPath` + "/Settings". `applyNow` goes to the quality buttons and the view distance
// slider; the traffic slider takes no such flag.
Json SettingsBlock(const std::string& panelPath, bool applyNow) {
    const std::string block = panelPath + "/Settings";
    Json children = Json::array({Label("Quality", "QUALITY", Json::array({0, 250}), 40),
                                 QualityChoice(block, "Low", "LOW", "Low", -195, applyNow),
                                 QualityChoice(block, "Mid", "MID", "Mid", -65, applyNow),
                                 QualityChoice(block, "High", "HIGH", "High", 65, applyNow),
                                 QualityChoice(block, "Ultra", "ULTRA", "Ultra", 195, applyNow),
                                 Label("ViewDistanceTitle", "VIEW DISTANCE", Json::array({0, 100}), 34),
                                 SettingsSlider(block, "ViewDistance", 60, {{"MinValue", 100}, {"MaxValue", 600}, {"WholeNumbers", true}},
                                                Json::array({Component("QualitySlider", {{"ApplyNow", applyNow}})})),
                                 Label("TrafficTitle", "TRAFFIC", Json::array({0, -10}), 34),
                                 SettingsSlider(block, "Traffic", -50, {{"MinValue", 3}, {"MaxValue", 7}, {"WholeNumbers", true}},
                                                Json::array({Component("TrafficSlider")})),
                                 SoundRow(block, "Sound", "SOUND", "Sound", -140),
                                 SoundRow(block, "Music", "MUSIC", "Music", -220)});
    // As large as the whole block and added last, so that once switched on it covers all the
    // controls.
    Json waiting = Element("Waiting", Json::array({Backdrop(Json::array({0, 0, 0, 0.85}))}), kCentre, Json::array({520, 600}));
    waiting["active"] = false;
    waiting["children"] = Json::array({Label("Title", "PLEASE WAIT", Json::array({0, 0}), 48)});
    children.push_back(waiting);
    // Along the right edge, clear of the buttons in the middle at any screen size.
    Json settings = Element("Settings", Json::array({Backdrop(Json::array({0.05, 0.06, 0.12, 0.8}))}), Json::array({1, 0.5, 1, 0.5}),
                            Json::array({520, 600}), Json::array({-280, -10}));
    // Anchored to the middle of the right edge: with its centre 280 inwards and a width of 520,
    // the block ends 20 short of the screen's edge.
    settings["children"] = std::move(children);
    return settings;
}

// The waiting panel's path is fixed to the pause panel's block, so it holds only while
// `SettingsBlock` is built for "UI/Canvas/Pause". The "prefab" is the name under which
// `QualityTemplates` files the scaler; the two strings must stay equal.
Json QualityObject() {
    return {{"name", "Quality"},
            {"components", Json::array({Component("QualityManager"),
                                        Component("WaitingPanelController", {{"PanelWaiting", "UI/Canvas/Pause/Settings/Waiting"}}),
                                        Component("CreateQualityChanger", {{"prefab", "Shell/ResolutionScaler"}, {"delay", 0.1}})})}};
}

// The first string is the name the template is found by, the inner "name" that of the object
// itself.
std::vector<TemplateFile> QualityTemplates() {
    return {{"Shell/ResolutionScaler",
             {{"name", "ResolutionScaler"}, {"components", Json::array({Component("QualitySettingsAdjusterScript", {{"timerForFPS_Low", 5}})})}}}};
}

}  // namespace citygen
