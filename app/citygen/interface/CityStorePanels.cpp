/*
 * Builds the more detailed parts of the store as JSON: the item facts and the gems dialog for the
 * store screen, the preview room where goods are shown, the sales object, and the daily bonus with
 * its calendar. StoreInfo and GemsDialog take the screen's path and return elements to be placed
 * under it, while StoreDailyObjects returns an array of three root objects. Components are wired
 * by path strings, so names, nesting and paths have to agree. The calendar's panel and its manager
 * are made by two separate functions that each spell UI/Canvas/DailyBonus, and both results belong
 * in one scene.
 */
#include "citygen/interface/CityStorePanels.h"

#include <utility>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {


// A label's layout is its component 0; the size of 340 by 40 set there replaces the one Label
// chose.
Json Small(const char* name, const char* text, double x, double y, int size = 26) {
    Json l = Label(name, text, Json::array({x, y}), size);
    l["components"][0]["fields"]["SizeDelta"] = Json::array({340, 40});
    return l;
}

// A bar of 300 x 18 with its caption on the left.
Json Bar(const std::string& panel, const char* name, const char* caption, double y) {
    // Returns two siblings and not one object: the caption centred at -190 and the bar at 90,
    // which spans -60 to 240. Callers append both straight to the panel's children, because
    // FillRect expects the bar directly under the panel. With Interactable off the slider serves
    // as a gauge that cannot be dragged.
    Json fill = Element("Fill", Json::array({Backdrop(Json::array({0.95, 0.7, 0.2, 1}))}));
    Json bar = Element(name,
                       Json::array({Backdrop(Json::array({0.2, 0.2, 0.25, 1})),
                                    Component("UI.Slider", {{"Interactable", false}, {"FillRect", panel + "/" + name + "/Fill"}})}),
                       kCentre, Json::array({300, 18}), Json::array({90, y}));
    bar["children"] = Json::array({fill});
    return Json::array({Small((std::string(name) + "Caption").c_str(), caption, -190, y), bar});
}

Json Hidden(Json o) {
    o["active"] = false;
    return o;
}

// A fact panel of `type`: it shares the name, description and requirement texts of the info
// area, and holds its own facts as children.
Json FactPanel(const std::string& info, const char* name, const char* component, const char* type, Json fields, Json children) {
    // The type is the kind of item the panel describes, in the same words the catalogue uses:
    // Weapon and PatronContainer are what Shop writes into its entries. These five fields
    // overwrite any of the same name passed in. The paths point at texts beside the panel, not
    // inside it, so StoreInfo has to create Name, Description, Level and Vip.
    fields["Type"] = type;
    fields["ItemName"] = info + "/Name";
    fields["Description"] = info + "/Description";
    fields["LvlRequirement"] = info + "/Level";
    fields["VipRequirement"] = info + "/Vip";
    Json panel = Element(name, Json::array({Component(component, std::move(fields))}), kCentre, Json::array({700, 160}),
                         Json::array({0, -80}));
    panel["children"] = std::move(children);
    return Hidden(std::move(panel));
}

}  // namespace

Json StoreInfo(const std::string& screen) {
    const std::string info = screen + "/Info";
    const std::string weapons = info + "/Weapons";
    Json weaponFacts = Json::array();
    for (Json& part : Bar(weapons, "Damage", "DAMAGE", 60)) weaponFacts.push_back(std::move(part));
    for (Json& part : Bar(weapons, "Speed", "SPEED", 25)) weaponFacts.push_back(std::move(part));
    weaponFacts.push_back(Small("DefenceIgnorence", "", -120, -10));
    weaponFacts.push_back(Small("DamageType", "", 200, -10));
    // The rows fill the panel's height of 160: bars at 60 and 25, two texts at -10, and this row
    // at -55, which with its height of 50 ends at -80, the lower edge. One more row would need a
    // taller panel.
    Json ammo = Element("Ammo", Json::array(), kCentre, Json::array({700, 50}), Json::array({0, -55}));
    ammo["children"] = Json::array({Element("Icon", Json::array({Component("UI.Image")}), kCentre, Json::array({40, 40}), Json::array({-300, 0})),
                                    Small("Type", "", -160, 0),
                                    ClickingButton("Buy", "AMMO", Json::array({180, 0}),
                                                   ClickCall(weapons, "ShopInfoPanelWeapons", "JumpToAmmoBuying"))});
    // Child 2 is the Buy button, after the icon and the type, so the index depends on the order
    // above. The button is cut to 50 high to fit the row.
    ammo["children"][2]["components"][0]["fields"]["SizeDelta"] = Json::array({180, 50});
    weaponFacts.push_back(std::move(ammo));
    Json weaponPanel = FactPanel(info, "Weapons", "ShopInfoPanelWeapons", "Weapon",
                                 {{"DamageSlider", weapons + "/Damage"},
                                  {"AttackSpeedSlider", weapons + "/Speed"},
                                  {"DefenceIgnorenceText", weapons + "/DefenceIgnorence"},
                                  {"DamageTypeText", weapons + "/DamageType"},
                                  {"AmmoTypeContainer", weapons + "/Ammo"},
                                  {"AmmoTypeText", weapons + "/Ammo/Type"},
                                  {"AmmoTypeImage", weapons + "/Ammo/Icon"}},
                                 std::move(weaponFacts));
    // Two elements are called Ammo: this panel directly under Info, and the row inside the Weapons
    // panel. Only the full path tells them apart.
    const std::string ammoPath = info + "/Ammo";
    Json ammoPanel = FactPanel(info, "Ammo", "ShopInfoPanelAmmo", "PatronContainer",
                               {{"AmmoTypeText", ammoPath + "/AmmoType"}, {"CurrAmmoAmountText", ammoPath + "/Amount"}},
                               Json::array({Small("AmmoType", "", 0, 40), Small("Amount", "", 0, 0)}));
    // Has no facts of its own, just the shared name, description and requirements. The manager
    // gets it as the default panel, apart from the list of panels for particular types.
    Json basePanel = FactPanel(info, "Default", "ShopInfoPanel", "None", Json::object(), Json::array());

    const std::string blocked = info + "/Blocked";
    // Centred at -200 with a height of 70, the notice covers -235 to -165, just below the fact
    // panels, which end at -160. It can therefore show together with any of them.
    Json notice = Element("Blocked", Json::array({Backdrop(Json::array({0.35, 0.05, 0.05, 0.9}))}), kCentre, Json::array({700, 70}),
                          Json::array({0, -200}));
    notice["children"] = Json::array({Small("Caption", "LOCKED UNTIL LEVEL", -150, 0, 28), Small("Level", "", 40, 0, 32),
                                      Hidden(Element("Vip", Json::array({Component("UI.Image"), Component("UI.Button", {{"OnClick",
                                                                            ClickCall(info, "ShopInfoPanelManager", "JumpToVIP")}})}),
                                                     kCentre, Json::array({60, 60}), Json::array({250, 0})))});
    // Sits on the Info element itself, which is what the InfoPanelManager link in Shop and the
    // JumpToVIP call point at. LvlText is the text inside the notice, not the Level text beside
    // the description.
    Json manager = Component("ShopInfoPanelManager", {{"DefaultInfoPanelPrefab", info + "/Default"},
                                                      {"InfoPanelsPrefabs", Json::array({weapons, ammoPath})},
                                                      {"ReqSatisfiedColor", Json::array({1, 1, 1, 1})},
                                                      {"ReqNotSatisfiedColor", Json::array({1, 0.25, 0.25, 1})},
                                                      {"BlockedItemPanel", blocked},
                                                      {"VIPImage", blocked + "/Vip"},
                                                      {"LvlText", blocked + "/Level"}});
    Json area = Element("Info", Json::array({manager}), kCentre, Json::array({700, 300}), Json::array({400, 100}));
    area["children"] = Json::array({Label("Name", "", Json::array({0, 120}), 48), Label("Description", "", Json::array({0, 70}), 26),
                                    Small("LevelCaption", "LEVEL", -250, 25), Small("Level", "", -170, 25),
                                    Small("VipCaption", "VIP", 110, 25), Small("Vip", "", 190, 25), basePanel, weaponPanel, ammoPanel,
                                    Hidden(std::move(notice))});
    return area;
}

Json GemsDialog(const std::string& screen) {
    const std::string dialog = screen + "/Dialogs/GemsPanel";
    Json free = ClickingButton("FreeGems", "", Json::array({0, -10}), Json::array());
    free["components"][0]["fields"]["SizeDelta"] = Json::array({300, 120});
    free["components"].push_back(Component("DialogBuyGemsSlotHelper", {{"DialogPanel", dialog},
                                                                       {"ItemIcon", dialog + "/FreeGems/Icon"},
                                                                       {"ValueText", dialog + "/FreeGems/Value"},
                                                                       {"PriceText", dialog + "/FreeGems/Price"},
                                                                       {"ForFree", true}}));
    // Replaces the button's own children, caption included, with an icon and two texts. Their
    // names have to match the paths given to the slot helper above.
    free["children"] = Json::array({Element("Icon", Json::array({Component("UI.Image")}), kCentre, Json::array({50, 50}), Json::array({-100, 0})),
                                    Small("Value", "", 20, 20, 30), Small("Price", "", 20, -25, 30)});
    // Children 1 and 2 are the two texts, whose text component is at index 1. Letting touches
    // through keeps them from blocking the button they lie on.
    for (int i = 1; i <= 2; ++i) free["children"][i]["components"][1]["fields"]["CatchesPointers"] = false;
    // The path in use assumes the dialog is placed under the screen's Dialogs container, as Panels
    // does. InappsManager refers to the root object Sales from StoreDailyObjects.
    Json panel = Element("GemsPanel",
                         Json::array({Backdrop(Json::array({0.05, 0.05, 0.1, 0.95})),
                                      Component("BuyGemsDialogPanel", {{"DialogHelpers", Json::array({dialog + "/FreeGems"})},
                                                                       {"InappsManager", "Sales"}})}),
                         kCentre, Json::array({800, 360}), Json::array({0, 0}));
    panel["children"] = Json::array({Label("Title", "NOT ENOUGH GEMS", Json::array({0, 120}), 36), free,
                                     ClickingButton("Close", "CLOSE", Json::array({0, -120}), ClickCall("Shop", "ShopManager", "CloseGemsPanel"))});
    return Hidden(std::move(panel));
}

namespace {

Json Slab(const char* name, Json at, Json scale, const char* material) {
    return {{"name", name}, {"position", std::move(at)}, {"scale", std::move(scale)}, {"components", Cube(material)}};
}

// A station of the room: the turntable the dummy or the item stands on, and its viewpoint in
// front of it.
Json Station(const char* name, double x) {
    // With a cube one unit across, the plinth reaches from -0.2 to 0, so it rests on the floor
    // slab, whose top is at -0.2, and what stands on it starts at height 0. Spot marks a point 0.9
    // above that for items.
    return {{"name", name},
            {"position", Json::array({x, 0, 0})},
            {"children", Json::array({Slab("Plinth", Json::array({0, -0.1, 0}), Json::array({1.6, 0.2, 1.6}), "Concrete"),
                                      {{"name", "Spot"}, {"position", Json::array({0, 0.9, 0})}}})}};
}

// The viewpoint is 3.2 in front of the station and tilted 8 degrees down. From a height of 1.4 the
// line of sight drops about 0.45 on the way, so it passes the turntable's centre at about 0.95,
// near the middle of the dummy.
Json View(const char* name, double x, double height) {
    return {{"name", name}, {"position", Json::array({x, height, -3.2})}, {"rotation", Json::array({8, 0, 0})}};
}

// The hero's stand-in: body, arms and legs the outfits dress, and the places of his hat,
// glasses, mask and gun.
Json Dummy(const std::string& path) {
    // The three parts are separate renderers so that clothes for the slots Body, Arms and Thighs
    // can each dress their own; the Thighs slot uses the part named Legs. The places for hat,
    // glasses, mask and gun are bare transforms. The path passed in must be the one the dummy ends
    // up at.
    auto part = [](const char* name, Json at, Json scale, const char* material) {
        return Json{{"name", name}, {"position", std::move(at)}, {"scale", std::move(scale)},
                    {"components", Json::array({Component("SkinnedMeshRenderer", {{"Mesh", "Capsule"}, {"Materials", Json::array({material})}})})}};
    };
    auto place = [](const char* name, Json at) { return Json{{"name", name}, {"position", std::move(at)}}; };
    return {{"name", "Dummy"},
            {"components", Json::array({Component("PreviewStuffHelper", {{"HatPlaceholder", path + "/Hat"},
                                                                         {"GlassPlaceholder", path + "/Glass"},
                                                                         {"MaskPlaceholder", path + "/Mask"},
                                                                         {"PreviewWeaponPlaceholder", path + "/Gun"},
                                                                         {"SlotRenderers", {{"BodyRenderer", path + "/Body"},
                                                                                            {"ArmsRenderer", path + "/Arms"},
                                                                                            {"ThighsRenderer", path + "/Legs"}}}}),
                                        Component("PrevewAnimationController"), Component("PreviewIKHandler")})},
            {"children", Json::array({part("Body", Json::array({0, 1.2, 0}), Json::array({0.55, 0.45, 0.35}), "HeroSuit"),
                                      part("Arms", Json::array({0, 1.25, 0}), Json::array({1.1, 0.12, 0.12}), "Skin"),
                                      part("Legs", Json::array({0, 0.45, 0}), Json::array({0.4, 0.45, 0.3}), "HeroTrousers"),
                                      place("Hat", Json::array({0, 1.85, 0})), place("Glass", Json::array({0, 1.7, 0.12})),
                                      place("Mask", Json::array({0, 1.65, 0.1})), place("Gun", Json::array({0.45, 1.1, 0.3}))})}};
}

}  // namespace

Json StoreDailyObjects() {
    const std::string room = "Preview/ShopRoom";
    const char* const stations[] = {"Wardrobe", "Weaponry", "Garage"};
    auto node = [&](const char* name) { return room + "/" + name; };
    // Starts in the same pose as WeaponryView, in front of the station where the dummy stands at
    // first.
    Json camera = {{"name", "PreviewCamera"},
                   {"position", Json::array({0, 1.4, -3.2})},
                   {"rotation", Json::array({8, 0, 0})},
                   {"components", Json::array({Component("Camera", {{"ClearFlags", "SolidColor"},
                                                                    {"BackgroundColor", Json::array({0.12, 0.13, 0.2, 1})},
                                                                    {"Depth", -2}})})}};
    Json weaponry = Station("Weaponry", 0);
    weaponry["children"].push_back(Dummy(room + "/Weaponry/Dummy"));
    Json roomObject = {{"name", "ShopRoom"},
                       {"children", Json::array({Slab("Floor", Json::array({0, -0.25, 0}), Json::array({30, 0.1, 12}), "Asphalt"),
                                                 Slab("Wall", Json::array({0, 3, 3}), Json::array({30, 6, 0.2}), "Concrete"),
                                                 Station("Wardrobe", -6), weaponry, Station("Garage", 6), Station("Counter", 12),
                                                 View("WardrobeView", -6, 1.4), View("WeaponryView", 0, 1.4), View("GarageView", 6, 1.6),
                                                 View("CounterView", 12, 1.2), View("CounterHighView", 12, 1.8), camera})}};
    Json cams = Json::array();
    // Eight named camera positions share five viewpoints: WardrobeHead and WardrobeLegs use the
    // Wardrobe view, GarageRobot the Garage view. The first letter of the first name is a Cyrillic
    // one, here and in the item spots below, so a name retyped in Latin letters would be a
    // different string.
    const std::pair<const char*, const char*> views[] = {{"Сounter", "CounterView"},     {"Wardrobe", "WardrobeView"},
                                                         {"Weaponry", "WeaponryView"},   {"Garage", "GarageView"},
                                                         {"WardrobeHead", "WardrobeView"}, {"WardrobeLegs", "WardrobeView"},
                                                         {"GarageRobot", "GarageView"},  {"CounterHigh", "CounterHighView"}};
    for (const auto& [position, view] : views) cams.push_back({{"CamPosition", position}, {"CamTransform", node(view)}});
    Json dummies = Json::array();
    Json turntables = Json::array();
    // Wardrobe, Weaponry and Garage can each hold the dummy, and their whole station turns. The
    // counter is left out: it has only a spot for items and stands still.
    for (const char* station : stations) {
        dummies.push_back({{"DummyPosition", station}, {"DummyTransform", node(station)}});
        turntables.push_back(node(station));
    }
    Json spots = Json::array({Json{{"ItemPosition", "Сounter"}, {"ItemTransform", room + "/Counter/Spot"}},
                              Json{{"ItemPosition", "Garage"}, {"ItemTransform", room + "/Garage/Spot"}}});
    // The room's coordinates are relative to this object, so at height 400 it hangs far above the
    // origin: the camera at 1.4 is really at 401.4.
    Json preview = {{"name", "Preview"},
                    {"position", Json::array({0, 400, 0})},
                    {"components", Json::array({Component("PreviewManager", {{"ShopObject", room},
                                                                             {"PreviewDummy", room + "/Weaponry/Dummy"},
                                                                             {"PreviewCamera", room + "/PreviewCamera"},
                                                                             {"CameraLerpMult", 8},
                                                                             {"FadeOutSpeedMultipler", 6},
                                                                             {"UseFadeOut", true},
                                                                             {"CamPositionsToTransforms", cams},
                                                                             {"DummyPositionsToTransforms", dummies},
                                                                             {"ItemPositionsToTransforms", spots}}),
                                                Component("PreviewRotator", {{"RotatableTransforms", turntables}})})},
                    {"children", Json::array({roomObject})}};

    // Both managers share one object because the store button's Init call and the gems dialog's
    // InappsManager field look for them under the same name, Sales.
    Json sales = {{"name", "Sales"},
                  {"components", Json::array({Component("SalesManager", {{"SalesSprites", Json::array({"Sale10", "Sale20", "Sale30"})}}),
                                              Component("InappsManager", {{"FreeGemsIcon", "FreeGems"}})})}};

    const std::string calendar = "UI/Canvas/DailyBonus";
    Json days = Json::array();
    // Money grows by 100 a day, from 100 on the first to 700 on the seventh. The third and seventh
    // days (indices 2 and 6) add 5 gems, and the fifth (index 4) adds an item, whose path must
    // exist in the store's catalogue.
    for (int day = 0; day < 7; ++day) {
        Json d = {{"Icon", "BonusDay"}, {"ReceivedIcon", "BonusDayTaken"}, {"Money", 100 * (day + 1)}, {"Gems", day == 2 || day == 6 ? 5 : 0}};
        if (day == 4) d["Item"] = "Shop/Items/Top";
        days.push_back(std::move(d));
    }
    // The paths lead into the panel that DailyBonusCalendar builds, so its children must keep the
    // names Days, DayTemplate, LineTemplate, Collect and Reward.
    Json bonus = {{"name", "DailyBonus"},
                  {"components", Json::array({Component("DailyBonusesManager", {{"Bonuses", days},
                                                                                {"BonusListRect", calendar + "/Days"},
                                                                                {"EmptyBonus", calendar + "/DayTemplate"},
                                                                                {"InfoPrimitivePrefab", calendar + "/LineTemplate"},
                                                                                {"GetBonusButton", calendar + "/Collect"},
                                                                                {"ContentContainer", calendar + "/Reward"}})})}};
    return Json::array({preview, sales, bonus});
}

Json DailyBonusCalendar() {
    const std::string calendar = "UI/Canvas/DailyBonus";
    // Seven cells of 54 with six gaps of 6 take 414, so the whole week fits the strip's width of
    // 420. With more days the row would outgrow it and need the sideways scrolling that Days
    // allows.
    Json content = Element("Content", Json::array({Component("UI.GridLayout", {{"CellSize", Json::array({54, 54})},
                                                                               {"Spacing", Json::array({6, 0})}})}),
                           kCentre, Json::array({420, 60}), Json::array({0, 0}));
    Json days = Element("Days", Json::array({Component("UI.ScrollContent", {{"Content", calendar + "/Days/Content"}, {"Vertical", false}})}),
                        kCentre, Json::array({420, 60}), Json::array({0, 50}));
    days["children"] = Json::array({content});
    // The size of 54 equals the grid's cell size in Content; the two have to change together.
    Json day = Element("DayTemplate", Json::array({Component("UI.Image", {{"Color", Json::array({0.95, 0.75, 0.2, 1})}}),
                                                   Component("DailyBonusUIButton", {{"Image", calendar + "/DayTemplate"}})}),
                       kCentre, Json::array({54, 54}));
    Json line = Element("LineTemplate", Json::array({Component("BonusInfoPrimitive", {{"IconImage", calendar + "/LineTemplate/Icon"},
                                                                                      {"InfoText", calendar + "/LineTemplate/Text"}})}),
                        kCentre, Json::array({400, 32}));
    line["children"] = Json::array({Element("Icon", Json::array({Component("UI.Image")}), kCentre, Json::array({28, 28}), Json::array({-170, 0})),
                                    Small("Text", "", 10, 0, 24)});
    line["children"][1]["components"][1]["fields"]["CatchesPointers"] = false;
    // Three lines of 32 with two gaps of 2 fill the height of 100 exactly, so a day with money,
    // gems and an item would still fit. The cell size is that of LineTemplate.
    Json reward = Element("Reward", Json::array({Component("UI.GridLayout", {{"CellSize", Json::array({400, 32})}, {"Spacing", Json::array({0, 2})}})}),
                          kCentre, Json::array({400, 100}), Json::array({0, -40}));
    // At the top, between the stat bars and the store button, clear of the controls.
    Json panel = Element("DailyBonus", Json::array({Backdrop(Json::array({0.05, 0.06, 0.12, 0.9}))}), Json::array({0.5, 1, 0.5, 1}),
                         Json::array({460, 300}), Json::array({0, -260}));
    // Only its buttons take fingers: the game's controls around it keep working.
    panel["components"][1]["fields"]["CatchesPointers"] = false;
    Json title = Small("Title", "DAILY BONUS", 0, 115, 34);
    title["components"][1]["fields"]["CatchesPointers"] = false;
    // The templates stay hidden inside the panel, so they are reachable by path without showing up
    // as a stray day or line. The panel itself starts hidden too.
    panel["children"] = Json::array({title, days, reward,
                                     ClickingButton("Collect", "COLLECT", Json::array({0, -115}),
                                                    ClickCall("DailyBonus", "DailyBonusesManager", "ProceedCurrentBonus")),
                                     Hidden(std::move(day)), Hidden(std::move(line))});
    return Hidden(std::move(panel));
}

}  // namespace citygen
