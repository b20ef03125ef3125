/*
 * Builds the scene JSON of the in-game phone: a canvas whose panel holds one element per screen,
 * the button that opens it, the hub's fields about it, and the vehicles and weather particles it
 * refers to. Nothing is linked by pointer. Keys, screens and components find each other through
 * path strings, so an object's name and every path through it have to change together. Most keys
 * call the panel's PhoneCallCheatsManager directly, and those that must pass a value go through a
 * PhoneButton component on the key. Vehicles and weathers come from two tables that are each read
 * in several places, which keeps lists, paths and objects in step.
 */
#include "citygen/interface/CityPhone.h"

#include <string>
#include <utility>
#include <vector>

#include "citygen/interface/CityOutfits.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Must match the canvas "Phone" and its child "Panel" as PhoneObjects names them, since the screen
// and key paths start from here.
constexpr const char* kPhone = "Phone/Panel";

// The name serves as the caption in the car list and also as the object's name under "Cheat
// Vehicles", where the hub's record looks for it, so it has to be unique. The code should be
// digits only, because the dial pad offers just digit keys and an integer field.
struct Cheat {
    const char* name;
    const char* code;
    const char* prefab;
};
const Cheat kCheats[] = {{"Police Car", "1111", "City/ParkedCar"}, {"Sedan", "2222", "City/ParkedCar"}};

// With particles set, WeatherList writes a path to "Weather Particles/" plus the name and
// PhoneObjects creates the object there. Both test the same flag, so a path is written only for an
// object that exists.
struct Weather {
    const char* name;
    const char* sky;
    bool particles;
};
// A row's position is the index its key passes on, so reordering the rows also changes which index
// means which weather.
const Weather kWeathers[] = {{"Clear", "SkyClear", false}, {"Cloudy", "SkyCloudy", true}, {"Night", "SkyNight", false},
                             {"Rain", "SkyRain", true}};

// The result is a list holding one call record, which names the target object by path, the
// component on it and the operation.
Json OnClick(const std::string& target, const char* type, const char* method) {
    return Json::array({{{"Target", target}, {"Component", type}, {"Method", method}}});
}

// A button of the phone calling one of its operations.
Json PhoneKey(const char* name, const char* caption, Json at, const char* method) {
    Json b = PushButton(name, caption, std::move(at));
    // In what PushButton returns, component 0 is the layout and component 2 the button, whose
    // click list is replaced here. Other functions in this file count on the same order.
    b["components"][2]["fields"]["OnClick"] = OnClick(kPhone, "PhoneCallCheatsManager", method);
    return b;
}

// A button under `parent` that hands its text or index to the phone (or the weather list)
// by a phone key.
Json ArgumentKey(const std::string& parent, const std::string& name, const char* caption, Json at, Json fields,
                 const char* method) {
    Json b = PushButton(name.c_str(), caption, std::move(at));
    b["components"].push_back(Component("PhoneButton", std::move(fields)));
    // The click targets the key itself, where the PhoneButton added above holds the values to pass
    // on. For this to resolve, `parent` must be the path of the element that the key ends up
    // under.
    b["components"][2]["fields"]["OnClick"] = OnClick(parent + "/" + name, "PhoneButton", method);
    return b;
}

// A screen of the phone, hidden at first, with a title and a way back to the main screen.
Json Screen(const char* name, const char* title, Json children, Json components = Json::array()) {
    // The background goes in front of the components handed in, so a screen's own handler follows
    // it. The title and the back key are likewise placed around the children the caller gives.
    components.insert(components.begin(), Component("UI.Image", {{"Color", Json::array({0.08, 0.1, 0.16, 1})}}));
    Json screen = Element(name, std::move(components));
    screen["active"] = false;
    children.insert(children.begin(), Label("Title", title, Json::array({0, 380}), 40));
    children.push_back(PhoneKey("Back", "BACK", Json::array({0, -400}), "OpenMainPanel"));
    screen["children"] = std::move(children);
    return screen;
}

// A video badge on a locked button.
Json Badge() { return Label("Ad", "AD", Json::array({110, 30}), 20); }

// Built without Screen because it differs from the others: it starts active, so it is the one that
// shows when the panel is first opened, and it has a close key in place of the title and the way
// back.
Json MainScreen() {
    struct Entry {
        const char* name;
        const char* caption;
        const char* method;
        bool locked;
    };
    const Entry entries[] = {{"Dial", "DIAL", "OpenButtonsPanel", false},        {"Contacts", "CONTACTS", "OpenContactsPanel", false},
                             {"Email", "E-MAIL", "OpenEmailPanel", false},       {"Gallery", "GALLERY", "OpenGalleryPanel", false},
                             {"Outfits", "OUTFITS", "OpenOutfitPanel_rwd", true}, {"Train", "TRAIN", "OpenTrainPanel", false},
                             {"Cars", "CARS", "OpenCarsPanel", false},           {"RareCheats", "CHEATS", "OpenRareCheatsPanel_rwd", true},
                             {"Weather", "WEATHER", "OpenWeatherPanel", false},  {"Map", "MAP", "OpenMapPanel_rwd", true}};
    Json children = Json::array();
    int n = 0;
    for (const Entry& e : entries) {
        // Ten entries fill five rows of two, from y = 280 down to -160: "Weather" is n = 8, at
        // (-140, -160). A sixth row would be at -270, close above the close key at -330.
        Json key = PhoneKey(e.name, e.caption, Json::array({n % 2 == 0 ? -140 : 140, 280 - (n / 2) * 110}), e.method);
        // The badge is a child named "Ad", and PhoneObjects hands its path to the manager for
        // Outfits, RareCheats and Map. Locking another entry needs a matching field there if the
        // manager is to reach its badge.
        if (e.locked) key["children"].push_back(Badge());
        children.push_back(std::move(key));
        ++n;
    }
    children.push_back(PhoneKey("Close", "CLOSE", Json::array({0, -330}), "ClosePhonePanel"));
    Json hint = Label("AdHint", "AD AFTER A CHEAT", Json::array({0, -400}), 20);
    children.push_back(hint);
    Json screen = Element("Main", Json::array({Component("UI.Image", {{"Color", Json::array({0.08, 0.1, 0.16, 1})}})}));
    screen["children"] = std::move(children);
    return screen;
}

Json DialPad() {
    const std::string phone = kPhone;
    // The field shows its content through the label "Text" added below as its child, and the
    // manager gets this element as its ButtonInputField, so both names are fixed by paths.
    Json number = Element("Number", Json::array({Component("UI.Image", {{"Color", Json::array({0.02, 0.02, 0.05, 1})}}),
                                                 Component("UI.InputField", {{"TextComponent", phone + "/Dial/Number/Text"},
                                                                             {"ContentType", "IntegerNumber"}})}),
                          kCentre, Json::array({520, 80}), Json::array({0, 300}));
    Json text = Label("Text", "", Json::array({0, 0}), 40);
    // Keeps the label from taking the pointer, so a click on the digits reaches the input field
    // under it.
    text["components"][1]["fields"]["CatchesPointers"] = false;
    number["children"] = Json::array({text});
    Json keys = Json::array({number});
    const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int i = 0; i < 10; ++i) {
        // Keys run three to a row, and "0" (i = 9) is moved to the middle column of the last row:
        // row 3, column 1 gives (0, -120), with "DEL" to its right at x = 180. The key "5" (i = 4)
        // is at (0, 80).
        const int row = i / 3, column = i == 9 ? 1 : i % 3;
        Json key = ArgumentKey(phone + "/Dial", std::string("Key ") + digits[i], digits[i],
                               Json::array({-180 + column * 180, 180 - row * 100}), {{"Phone", phone}, {"Text", digits[i]}}, "PressDigit");
        // At 160 by 80 on a grid of 180 by 100, neighbouring keys keep a gap of 20 both ways.
        key["components"][0]["fields"]["SizeDelta"] = Json::array({160, 80});
        keys.push_back(std::move(key));
    }
    keys.push_back(PhoneKey("Delete", "DEL", Json::array({180, -120}), "RemoveDigitButtonField"));
    keys.push_back(PhoneKey("Call", "CALL", Json::array({0, -240}), "CallButtonPerson"));
    return Screen("Dial", "DIAL A CODE", keys);
}

Json CarList() {
    const std::string cars = std::string(kPhone) + "/Cars";
    Json entries = Json::array();
    Json data = Json::array();
    int n = 0;
    for (const Cheat& c : kCheats) {
        const std::string name = std::string("Car ") + std::to_string(n);
        // No click call is set here. The button's path goes into Cars_Data with its code, and
        // CarsHandler_Mobile on the screen receives that list. Rows are 120 apart from y = 200, so
        // a sixth car would land on the back key at -400.
        Json button = PushButton(name.c_str(), c.name, Json::array({0, 200 - n * 120}));
        entries.push_back(std::move(button));
        data.push_back({{"CarRewardedBtn", cars + "/" + name}, {"CarImage", cars + "/" + name}, {"Car_Cheat_Code", c.code}});
        ++n;
    }
    return Screen("Cars", "CARS", entries,
                  Json::array({Component("CarsHandler_Mobile", {{"ADPlacement", "Mobile_Car_Spawn"},
                                                                 {"PhoneCallCheats_Manager", kPhone},
                                                                 {"Cars_Data", data}})}));
}

Json WeatherList() {
    const std::string weather = std::string(kPhone) + "/Weather";
    Json entries = Json::array();
    Json data = Json::array();
    int n = 0;
    for (const Weather& w : kWeathers) {
        const std::string name = std::string("Weather ") + std::to_string(n);
        // Index and the entry's place in `data` come from the same counter, so every key selects
        // the entry built beside it: "Weather 2" passes 2, which is Night.
        Json key = ArgumentKey(weather, name, "", Json::array({0, 240 - n * 120}), {{"Weather", weather}, {"Index", n}}, "WatchWeather");
        entries.push_back(std::move(key));
        // The entry carries the weather's name together with the path of the key's text, so the
        // caption is tied to this key through the data.
        Json entry = {{"WeatherName", w.name}, {"WeatherNameTxt", weather + "/" + name + "/Text"}, {"SkyBox", w.sky}};
        // Clear and Night have no particle object, so the field is left out of their entries
        // altogether.
        if (w.particles) {
            const std::string particles = std::string("Weather Particles/") + w.name;
            entry["WeatherParticles"] = particles;
        }
        data.push_back(std::move(entry));
        ++n;
    }
    return Screen("Weather", "WEATHER", entries,
                  Json::array({Component("WeatherScreen", {{"Weathers", data}, {"directionalLight", "Directional Light"}})}));
}

// A screen of the seven outfit part buttons, cycled by `component`.
Json OutfitScreen(const char* name, const char* title, const char* component) {
    // The name is used for the element and for the path, so the part keys call the component on
    // the very screen they sit on.
    const std::string screen = std::string(kPhone) + "/" + name;
    return Screen(name, title, OutfitPartKeys(screen, component), Json::array({OutfitScreenComponent(screen, component)}));
}

// Each part's name is both the key's caption and the text passed to BodyPart, so rewording a
// caption here also changes the value sent.
Json RareCheats() {
    Json keys = Json::array();
    int n = 0;
    for (const char* part : {"Head", "LBracelet", "RBracelet"}) {
        const std::string name = std::string("Part ") + part;
        Json key = ArgumentKey(std::string(kPhone) + "/RareCheats", name, part, Json::array({0, 200 - n * 120}),
                               {{"Phone", kPhone}, {"Text", part}}, "BodyPart");
        keys.push_back(std::move(key));
        ++n;
    }
    return Screen("RareCheats", "RARE CHEATS", keys);
}

}  // namespace

Json PhoneButton() {
    // In the top right row, left of the store button, clear of the vehicle buttons.
    Json b = PushButton("PhoneButton", "PHONE", Json::array({-420, -45}));
    Json& layout = b["components"][0]["fields"];
    // With both anchors on the parent's top right corner, the position (-420, -45) is measured
    // from there, and the button keeps its distance from the corner at any screen width.
    layout["AnchorMin"] = layout["AnchorMax"] = Json::array({1, 1});
    layout["SizeDelta"] = Json::array({160, 70});
    // Calls the GameManager and not the phone's own manager, which sits on a panel that starts
    // hidden.
    b["components"][2]["fields"]["OnClick"] = OnClick("GameManager", "GameManager", "PhoneCallToggle");
    return b;
}

// Links the hub to objects built elsewhere in this file. The button's path holds only if
// PhoneButton's result is placed under "UI/Canvas/Game", and each vehicle record names an object
// that PhoneObjects creates from the same row.
Json PhoneHubFields() {
    Json records = Json::array();
    for (const Cheat& c : kCheats)
        records.push_back({{"vehicleName", c.name}, {"vehicleCode", c.code}, {"vehicleItemObject", std::string("Cheat Vehicles/") + c.name}});
    return {{"Characters", "Hero"},
            {"playerAnimator", "Hero"},
            {"phoneCallButtonOpen", "UI/Canvas/Game/PhoneButton"},
            {"phoneCallPanel", kPhone},
            {"CheatActivatedScreen", "Phone/CheatActivated"},
            {"mobileSpawnAdText", std::string(kPhone) + "/Main/AdHint"},
            {"cheatManager", records}};
}

// Returns the root objects of the phone. They have to stay roots with these names, since paths
// such as "Phone/Panel" and "Cheat Vehicles/Sedan" begin with them.
Json PhoneObjects() {
    const std::string phone = kPhone;
    Json screens = Json::array({MainScreen(), DialPad(),
                                Screen("Calling", "CALLING", Json::array({Label("Number", "", Json::array({0, 100}), 48)})),
                                Screen("Contacts", "CONTACTS", Json::array()), Screen("Email", "E-MAIL", Json::array()),
                                Screen("Gallery", "GALLERY", Json::array()), OutfitScreen("Outfits", "OUTFITS", "OutfitHandler"),
                                OutfitScreen("Train", "TRAIN", "TrainHandler"), CarList(), RareCheats(), WeatherList()});
    // The manager's fields are paths to the screens listed above, so each last step has to equal
    // the name given to Screen, OutfitScreen or Element. "outfitScreen", for one, points to the
    // screen named "Outfits".
    Json panel = Element("Panel",
                         Json::array({Component("UI.Image", {{"Color", Json::array({0.02, 0.02, 0.03, 1})}}),
                                      Component("AudioSource", {{"PlayOnAwake", false}}),
                                      Component("PhoneCallCheatsManager", {{"MainScreen", phone + "/Main"},
                                                                            {"ButtonsScreen", phone + "/Dial"},
                                                                            {"ButtonInputField", phone + "/Dial/Number"},
                                                                            {"CallingScreen", phone + "/Calling"},
                                                                            {"callingText", phone + "/Calling/Number"},
                                                                            {"ContactsScreen", phone + "/Contacts"},
                                                                            {"EmailScreen", phone + "/Email"},
                                                                            {"GalleryScreen", phone + "/Gallery"},
                                                                            {"outfitScreen", phone + "/Outfits"},
                                                                            {"OutfitBtnRwd_Icon", phone + "/Main/Outfits/Ad"},
                                                                            {"trainScreen", phone + "/Train"},
                                                                            {"CarsScreen", phone + "/Cars"},
                                                                            {"RareCheatsScreen", phone + "/RareCheats"},
                                                                            {"RareCheatsBtnRwd_Icon", phone + "/Main/RareCheats/Ad"},
                                                                            {"WeatherScreen", phone + "/Weather"},
                                                                            {"MinimapBtnRwd_Icon", phone + "/Main/Map/Ad"},
                                                                            {"adText", phone + "/Main/AdHint"},
                                                                            {"objsToOff", Json::array({"UI/Canvas/Game/Controls"})}})}),
                         kCentre, Json::array({640, 900}), Json::array({0, 0}));
    // Hides the whole phone at the start, including the main screen, whose own active flag stays
    // on.
    panel["active"] = false;
    panel["children"] = std::move(screens);
    // A sibling of the panel rather than a child, so it can be shown while the panel is closed. It
    // hangs 220 below the middle of the canvas's top edge.
    Json confirmation = Element("CheatActivated",
                                Json::array({Component("UI.Image", {{"Color", Json::array({0.05, 0.2, 0.05, 0.9})}}),
                                             Component("OnPanelActivate")}),
                                Json::array({0.5, 1, 0.5, 1}), Json::array({700, 90}), Json::array({0, -220}));
    confirmation["active"] = false;
    confirmation["children"] = Json::array({Label("Text", "", Json::array({0, 0}), 36)});
    Json canvas = {{"name", "Phone"},
                   {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 7},
                                                                       {"ScaleWithScreenSize", true},
                                                                       {"ReferenceResolution", Json::array({1920, 1080})},
                                                                       {"MatchWidthOrHeight", 0.5}})})},
                   {"children", Json::array({panel, confirmation})}};
    // The vehicles the cheats call up, as the catalogue names them.
    Json items = Json::array();
    // One object per cheat, named exactly as PhoneHubFields writes its vehicleItemObject path.
    // Rows may share a prefab, as the two present ones do, because the name tells them apart.
    for (const Cheat& c : kCheats)
        items.push_back({{"name", c.name}, {"components", Json::array({Component("GameItemVehicle", {{"VehiclePrefab", c.prefab}})})}});
    // Only the weathers flagged for particles get an object, here Cloudy and Rain. Both start
    // hidden and loop once shown, until they are hidden again.
    Json particles = Json::array();
    for (const Weather& w : kWeathers)
        if (w.particles)
            particles.push_back({{"name", w.name},
                                 {"active", false},
                                 {"components", Json::array({Component("ParticleSystem", {{"Looping", true}})})}});
    return Json::array({canvas, Group("Cheat Vehicles", items), Group("Weather Particles", particles),
                        {{"name", "Sky"}, {"components", Json::array({Component("SkyboxRotate")})}}});
}

}  // namespace citygen
