/*
 * Builds the frame around play as scene data: the splash and menu scenes, and the pause, result,
 * dialog and loading panels of the game scene with the objects that drive them. Small builders at
 * the top wrap elements, panels and click calls, and the scene functions put them together.
 * Objects refer to each other by path strings such as "UI/Canvas/Pause", so each panel's name and
 * place must match the fields that point to it. The player's values and the services object are
 * made for both the menu and the game scene.
 */
#include "citygen/interface/CityShell.h"
#include "citygen/interface/CityAchievements.h"

#include <string>

#include "citygen/interface/CityMenu.h"
#include "citygen/interface/CityMissions.h"
#include "citygen/interface/CityMenuExtras.h"
#include "citygen/interface/CitySettings.h"
#include "citygen/interface/CityTraining.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

// Gives a list with one entry, not the bare entry, so the result fits an "OnClick" field as it is
// and can be joined with others by `Calls`.
Json ClickCall(const std::string& target, const char* type, const char* method) {
    return Json::array({{{"Target", target}, {"Component", type}, {"Method", method}}});
}

// The calls of several targets in one list, in order.
Json Calls(std::initializer_list<Json> calls) {
    Json all = Json::array();
    // Joins the entries themselves; pushing each list whole would nest lists where the field needs
    // one flat list. Two single calls give a list of two.
    for (const Json& c : calls) all.insert(all.end(), c.begin(), c.end());
    return all;
}

// No sprite, just the colour. The image catches pointers unless the caller sets "CatchesPointers"
// to false, which parts lying over a control do.
Json Backdrop(Json colour) { return Component("UI.Image", {{"Color", std::move(colour)}}); }

// The animator goes in front of the given components, so a panel's backdrop sits one index further
// on than in a plain `Element`. Panels start switched off, and `children` becomes the whole child
// list.
Json ScreenPanel(const char* name, Json components, Json children) {
    components.insert(components.begin(), Component("Animator"));
    Json panel = Element(name, std::move(components));
    panel["active"] = false;
    panel["children"] = std::move(children);
    return panel;
}

// Relies on the order of components in `PushButton`: 0 is the layout, which callers resize, and 2
// the button that takes the calls. Further components must be appended, not inserted, or those
// indices point at the wrong ones.
Json ClickingButton(const char* name, const char* caption, Json at, Json onClick) {
    Json b = PushButton(name, caption, std::move(at));
    b["components"][2]["fields"]["OnClick"] = std::move(onClick);
    return b;
}

namespace {


Json Call(const std::string& target, const char* type, const char* method) { return ClickCall(target, type, method); }

// A button that loads `scene` (the menu opening with `menuState`) when clicked.
Json LoadButton(const std::string& path, const char* caption, Json at, const char* scene, const char* menuState) {
    // The button's name is the last part of its path: "UI/Canvas/Win/Menu" gives "Menu". A path
    // without a slash would be used whole, since `npos` + 1 is 0. The click calls the loader on
    // the button itself, so the path has to lead to where the button is added.
    Json b = ClickingButton(path.substr(path.rfind('/') + 1).c_str(), caption, std::move(at),
                            Call(path, "LoadSceneController", "Load"));
    b["components"].push_back(Component("LoadSceneController", {{"SceneToLoad", scene}, {"MenuState", menuState}}));
    return b;
}

// `name` is both the panel's name and a part of the button's path, which keeps the two in step;
// the panel must be a direct child of "UI/Canvas".
Json ResultPanel(const char* name, const char* title) {
    return ScreenPanel(name, Json::array({Backdrop(Json::array({0, 0, 0, 0.6}))}),
                       Json::array({Label("Title", title, Json::array({0, 160}), 72),
                                    LoadButton(std::string("UI/Canvas/") + name + "/Menu", "MENU", Json::array({0, -60}), "Menu",
                                               "Levels")}));
}

// A canvas laid out for 1920 x 1080 and scaled to the screen.
Json ScaledCanvas() {
    // Width and height count equally in the scaling, so positions given in these units suit both
    // wide and tall screens.
    return Component("UI.Canvas",
                     {{"ScaleWithScreenSize", true}, {"ReferenceResolution", Json::array({1920, 1080})}, {"MatchWidthOrHeight", 0.5}});
}

// A camera clearing to a dark blue, for scenes that are all interface.
Json InterfaceCamera() {
    return {{"name", "Camera"},
            {"tag", "MainCamera"},
            {"components", Json::array({Component("Camera", {{"ClearFlags", "SolidColor"},
                                                             {"BackgroundColor", Json::array({0.08, 0.1, 0.18, 1})}})})}};
}

// The player's values, kept across scene loads (a second copy goes at once).
Json PlayerValues() { return {{"name", "PlayerInfoManager"}, {"components", Json::array({Component("PlayerInfoManager")})}}; }

// The persistent services object: the ad controller, analytics and remote settings, device
// tiering, the country check, the second banner network and the menu's rating dialog, and the
// panel shown while an interstitial is on its way. It stays across scene loads; a second copy goes at once.
Json ServicesObject() {
    // Off until the ad controller, which gets its path, needs it.
    Json loading = Element("AdLoading", Json::array({Backdrop(Json::array({0, 0, 0, 0.8}))}));
    loading["active"] = false;
    loading["children"] = Json::array({Label("Title", "AN AD IS ON ITS WAY", Json::array({0, 0}), 48)});
    Json canvas = ScaledCanvas();
    // Above the rating dialog's 800 and the in-game prompt's 8, so the notice covers both.
    canvas["fields"]["SortingOrder"] = 900;
    // A canvas of its own below the services object, so it stays along with its parent when scenes
    // change. The names make up the path "Services/AdCanvas/AdLoading" used below.
    Json adCanvas = {{"name", "AdCanvas"}, {"components", Json::array({canvas})}, {"children", Json::array({loading})}};
    // The analytics component finds the ad controller on this same object, and its
    // "OnFirebaseInitialized" list calls its own "FetchFireBase", so the fetch follows the
    // initialisation.
    return {{"name", "Services"},
            {"components",
             Json::array({Component("MainThreadExecuter"),
                          Component("AdController", {{"showBannerOnIntialization", true}, {"adLoadingPanel", "Services/AdCanvas/AdLoading"}}),
                          Component("DeviceSettingsManager", {{"_adsSettingsPrefab", "Services/AdsSettings"}}),
                          Component("KelmAnalysisManager",
                                    {{"adController", "Services"}, {"OnFirebaseInitialized", Call("Services", "KelmAnalysisManager", "FetchFireBase")}}),
                          Component("CountryChecker"), Component("KelmAdmobManager"),
                          Component("PluginCallbacksTest", {{"dummyRemoteKey", "Rate_us_popup"}})})},
            {"children", Json::array({adCanvas})}};
}

}  // namespace

// One click makes two calls in list order, first the interface opening the panel, then the hub
// hearing of it. Resume and Home in `ShellPanels` pair their calls the same way.
Json PauseButton() {
    // In the top right corner, above the running power-ups, at any screen size.
    Json b = ClickingButton("PauseButton", "II", Json::array({-70, -45}),
                            Calls({Call("UIGame", "UIGame", "OpenPausePanel"),
                                   Call("GameManager", "GameManager", "OnPausePanelOpened")}));
    // The offset given above counts from the corner once both anchors are there: 100 wide with its
    // centre at -70 ends 20 from the right edge, 70 tall at -45 ends 10 from the top.
    Json& layout = b["components"][0]["fields"];
    layout["AnchorMin"] = layout["AnchorMax"] = Json::array({1, 1});
    layout["SizeDelta"] = Json::array({100, 70});
    return b;
}

// Gives the panels as a list to be added directly under "UI/Canvas"; the paths here and in
// `ShellObjects` rest on that place. All five start switched off.
Json ShellPanels() {
    Json pause = ScreenPanel("Pause", Json::array({Backdrop(Json::array({0, 0, 0, 0.6}))}),
                             Json::array({Label("Title", "PAUSED", Json::array({0, 200}), 72),
                                          ClickingButton("Resume", "RESUME", Json::array({0, 20}),
                                                         Calls({Call("UIGame", "UIGame", "ResumeFromPausePanel"),
                                                                Call("GameManager", "GameManager", "OnPauseResume")})),
                                          ClickingButton("Home", "HOME", Json::array({0, -100}),
                                                         Calls({Call("UIGame", "UIGame", "ExitInMenu"),
                                                                Call("GameManager", "GameManager", "OnPauseHome")}))}));
    // These go behind the title and the two buttons; the settings block is then put in at index 1,
    // right after the title.
    for (Json& element : MissionList()) pause["children"].push_back(std::move(element));
    pause["children"].push_back(HintsToggle());
    // Under the buttons, which stay on top where a narrow screen brings them together.
    pause["children"].insert(pause["children"].begin() + 1, SettingsBlock("UI/Canvas/Pause", true));
    // A tap anywhere on the dialog panel completes the line or moves on.
    Json box = Element("Box", Json::array({Backdrop(Json::array({0.05, 0.05, 0.1, 0.9}))}), Json::array({0.05, 0, 0.95, 0}),
                       Json::array({0, 260}), Json::array({0, 160}));
    box["children"] = Json::array({Label("Actor", "", Json::array({0, 80}), 34), Label("Line", "", Json::array({0, -10}), 30)});
    // Both texts are widened to 1300 for whole sentences; their heights of 60, centred at 80 and
    // -10, leave a gap of 30 between them.
    for (Json& label : box["children"]) label["components"][0]["fields"]["SizeDelta"] = Json::array({1300, 60});
    Json dialog = ScreenPanel("Dialog",
                              Json::array({Backdrop(Json::array({0, 0, 0, 0.25})), Component("UI.Button", {{"OnClick", Call("DialogManager", "DialogManager", "Continue")}})}),
                              Json::array({box}));
    Json fill = Element("Fill", Json::array({Backdrop(Json::array({0.2, 0.5, 0.9, 1}))}));
    // Shows progress only: it can't be dragged, and a change of its value makes the interface's
    // "UpdateSlider" run. It has no handle, just the fill.
    Json bar = Element("Bar",
                       Json::array({Backdrop(Json::array({0.2, 0.2, 0.25, 1})),
                                    Component("UI.Slider", {{"MinValue", 0},
                                                            {"MaxValue", 1},
                                                            {"Interactable", false},
                                                            {"FillRect", "UI/Canvas/Loading/Bar/Fill"},
                                                            {"OnValueChanged", Call("UIGame", "UIGame", "UpdateSlider")}})}),
                       kCentre, Json::array({600, 24}), Json::array({0, -40}));
    bar["children"] = Json::array({fill});
    Json loading = Element("Loading", Json::array({Backdrop(Json::array({0.05, 0.05, 0.08, 1}))}));
    loading["active"] = false;
    // "Percent" and "Bar" are the names that `ShellObjects` hands to the interface as
    // "loadingText" and "loadingSlider".
    loading["children"] = Json::array({Label("Title", "LOADING", Json::array({0, 60}), 60), bar, Label("Percent", "0%", Json::array({0, -100}), 30)});
    // Later children lie over earlier ones, so the loading panel comes last and hides the others
    // with its solid backdrop.
    return Json::array({pause, ResultPanel("Win", "LEVEL COMPLETE"), ResultPanel("Lose", "LEVEL FAILED"), dialog, loading});
}

// Makes the root objects that work the panels of `ShellPanels`. They hold no panel themselves,
// only paths to them, so the two functions must be used in the same scene.
Json ShellObjects() {
    Json ui = {{"name", "UIGame"},
               {"components", Json::array({Component("UIGame", {{"PanelManager", "UI/Canvas"},
                                                                {"PausePanel", "UI/Canvas/Pause"},
                                                                {"LoosePanel", "UI/Canvas/Lose"},
                                                                {"WinPanel", "UI/Canvas/Win"},
                                                                {"loadingScreen", "UI/Canvas/Loading"},
                                                                {"loadingText", "UI/Canvas/Loading/Percent"},
                                                                {"loadingSlider", "UI/Canvas/Loading/Bar"},
                                                                {"achievmentUI", kAchievementPopup}})})}};
    auto line = [](const char* actor, const char* text) { return Json{{"Actor", actor}, {"Replica", text}}; };
    // The lines are kept in the order they are spoken; a tap on the dialog panel calls "Continue"
    // on the manager.
    Json welcome = {{"DialogName", "Welcome"},
                    {"Replics", Json::array({line("Chief", "Welcome to the city."), line("Hero", "Where do I start?"),
                                             line("Chief", "Anywhere. Just keep the streets safe.")})}};
    Json dialogs = {{"name", "DialogManager"},
                    {"components", Json::array({Component("DialogManager", {{"Dialogs", Json::array({welcome})},
                                                                            {"DialogText", "UI/Canvas/Dialog/Box/Line"},
                                                                            {"ActorText", "UI/Canvas/Dialog/Box/Actor"},
                                                                            {"DialogPanel", "UI/Canvas/Dialog"},
                                                                            {"MenuManager", "UI/Canvas"}})})}};
    return Json::array({PlayerValues(), ServicesObject(), ui, dialogs});
}

// Builds the parts from the inside out, since each is copied into its parent: stars into the level
// button, the button into the levels panel, the panels into the menu. A change made to a part
// after that would be lost.
Json MenuScene() {
    // One button per level, copied from the switched-off template beside the list.
    Json star = Element("Star", Json::array({Backdrop(Json::array({1, 0.85, 0.2, 1}))}), kCentre, Json::array({24, 24}));
    star["active"] = false;
    Json levelButton = ClickingButton("LevelButton", "", Json::array({0, 0}), Call("Menu/Levels/LevelButton", "LevelButtonController", "SelectLevel"));
    levelButton["active"] = false;
    // The same size as a cell of the list's grid.
    levelButton["components"][0]["fields"]["SizeDelta"] = Json::array({160, 160});
    Json stars = Json::array();
    for (int i = 0; i < 3; ++i) {
        // Each star is a copy of the switched-off one, placed at x = -40, 0 and 40 near the lower
        // edge; its path goes into the list in the same order.
        Json s = star;
        s["name"] = "Star" + std::to_string(i + 1);
        s["components"][0]["fields"]["AnchoredPosition"] = Json::array({-40 + 40 * i, -50});
        levelButton["children"].push_back(s);
        stars.push_back("Menu/Levels/LevelButton/Star" + std::to_string(i + 1));
    }
    // The paths name the template's own parts: the stars, the caption that `PushButton` makes, and
    // the button itself.
    levelButton["components"].push_back(Component("LevelButtonController", {{"Stars", stars},
                                                                           {"LevelText", "Menu/Levels/LevelButton/Text"},
                                                                           {"Button", "Menu/Levels/LevelButton"}}));
    // The width fits three levels in one row: 3 * 160 + 2 * 40 = 560. A higher "LevelsCount" needs
    // a wider or taller list.
    Json list = Element("List",
                        Json::array({Component("UI.GridLayout", {{"CellSize", Json::array({160, 160})}, {"Spacing", Json::array({40, 40})}}),
                                     Component("LevelSelectManager", {{"MenuPanelManager", "Menu"},
                                                                      {"LoadingPanel", "Menu/Loading"},
                                                                      {"LevelButtonPrefab", "Menu/Levels/LevelButton"},
                                                                      {"LevelsCount", 3}})}),
                        kCentre, Json::array({560, 160}), Json::array({0, -20}));
    // Template and list are neighbours, so the grid doesn't lay out the template as one of its
    // cells.
    Json levels = ScreenPanel("Levels", Json::array(), Json::array({Label("Title", "LEVELS", Json::array({0, 200}), 72), levelButton, list}));
    Json loading = ScreenPanel("Loading", Json::array({Backdrop(Json::array({0.05, 0.05, 0.08, 1}))}),
                               Json::array({Label("Title", "LOADING", Json::array({0, 0}), 60)}));
    // The menu's controller opens the main menu (or a first-run panel) itself.
    Json menu = {{"name", "Menu"},
                 {"components", Json::array({ScaledCanvas(), Component("MenuPanelManager"),
                                             Component("MenuPreSetter", {{"MenuPanelManager", "Menu"}, {"LevelsPanel", "Menu/Levels"}})})},
                 {"children", Json::array({Element("Background", Json::array({Backdrop(Json::array({0.08, 0.1, 0.18, 1}))})),
                                           MainMenuPanel(), levels, loading})}};
    // Index 1 is the main menu panel, right after the background; anything put in front of it in
    // the list above would receive these extras instead.
    for (Json& c : MainMenuExtras()) menu["children"][1]["children"].push_back(std::move(c));
    for (Json& c : MenuComponents()) menu["components"].push_back(std::move(c));
    for (Json& c : MenuExtraComponents()) menu["components"].push_back(std::move(c));
    // The overlays come after the panels above and so lie over them, with the rating panel last of
    // all.
    for (Json& panel : MenuOverlays()) menu["children"].push_back(std::move(panel));
    menu["children"].push_back(RatingPanel());
    return {{"objects", Json::array({InterfaceCamera(), PlayerValues(), ServicesObject(), menu, MenuPreview()})}};
}

// Just a camera and a titled canvas that carries the scene loader; the player's values and the
// services are not made here but in the menu scene.
Json SplashScene() {
    Json splash = {{"name", "Splash"},
                   {"components", Json::array({ScaledCanvas(), Component("LoadSceneManager")})},
                   {"children", Json::array({Label("Title", "CITY", Json::array({0, 0}), 96)})}};
    return {{"objects", Json::array({InterfaceCamera(), splash})}};
}

}  // namespace citygen
