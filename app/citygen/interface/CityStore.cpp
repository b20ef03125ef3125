/*
 * Builds, as JSON scene data, the demo city's item catalogue with its manager, the screen that
 * sells from it, the button that opens it and a health pack near the spawn. The functions only
 * return objects; their components refer to one another by path from the scene's roots, such as
 * Shop/Items/Bat. The table kCategories joins the two halves: Tabs and Lists lay out the screen
 * from it, and Shop hides each catalogue entry, headings aside, that it does not name. A name
 * changed in one place therefore has to change in the paths and tables that spell it too.
 */
#include "citygen/interface/CityStore.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "citygen/interface/CityStorePanels.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Has to match where StoreScreen's result is attached, an element named Shop under UI/Canvas.
// CityStoreHighlights.cpp spells the same path again in its own constants.
const std::string kScreen = "UI/Canvas/Shop";
// Outfits are tried on at the preview room's wardrobe.
const Json kWardrobe = {{"CameraPosition", "Wardrobe"}, {"DummyPosition", "Wardrobe"}, {"PreviewAnimation", "Body"}};

// A call of `method` on the component `type` of the object at `target`.
Json StoreCall(const std::string& target, const char* type, const char* method) {
    return {{"Target", target}, {"Component", type}, {"Method", method}};
}

// A push button carries its layout in component 0 and its clickable part in component 2, so the
// calls are written there by index. Further components must be appended after these, as Tabs,
// Lists and Panels do with push_back.
Json Clicking(const char* name, const char* caption, Json at, Json calls) {
    Json b = PushButton(name, caption, std::move(at));
    b["components"][2]["fields"]["OnClick"] = std::move(calls);
    return b;
}

Json Panel(const char* name, Json colour, Json size, Json at, Json children) {
    Json p = Element(name, Json::array({Component("UI.Image", {{"Color", std::move(colour)}})}), kCentre, std::move(size), std::move(at));
    p["children"] = std::move(children);
    return p;
}

// A category: its heading item, the tab that opens it and its list of item buttons.
struct CategoryOf {
    // Serves as the name of the tab, of the item list and of the heading under Shop/Items, so Shop
    // must create a heading with exactly this name.
    const char* name;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> items;  // catalogue item, caption
};

// Each item name must equal the name Shop gives its catalogue entry, spaces included: Shop
// compares the two to decide what is on sale, and Lists makes paths such as Shop/Items/Rounds 9 mm
// from it. A new catalogue entry stays hidden until it is named here, and a name here without an
// entry gives a button whose path leads nowhere.
const CategoryOf kCategories[] = {
    {"Weapons", "WEAPONS", {{"Bat", "BAT"}, {"Rifle", "RIFLE"}, {"Rounds 9 mm", "ROUNDS"}, {"Rockets", "ROCKETS"}}},
    {"Outfits", "OUTFITS", {{"Suit", "SUIT"}, {"Top", "TOP"}, {"Cap", "CAP"}}},
    {"Bonuses", "BONUSES", {{"Money bonus", "MONEY"}, {"VIP bonus", "VIP"}, {"WeaponSlot bonus", "SLOT"}, {"Player changer", "ROBOT"}}},
    {"Vehicles", "VEHICLES", {{"Sedan", "SEDAN"}}},
};

Json Tabs() {
    Json tabs = Element("Categories", Json::array(), kCentre, Json::array({1200, 90}), Json::array({0, 420}));
    // Four tabs 300 apart, at -450, -150, 150 and 450, are centred on the strip. A fifth would
    // land at 750, beyond the strip's half width of 600, so the start and the step depend on the
    // number of categories.
    double x = -450;
    for (const CategoryOf& c : kCategories) {
        const std::string tab = kScreen + "/Categories/" + c.name;
        Json b = PushButton(c.name, c.caption, Json::array({x, 0}));
        // The tab links three things: its heading in the catalogue, its own path as Back, and the
        // list under Elements that shares its name.
        b["components"].push_back(Component("ShopCategory", {{"GameItem", std::string("Shop/Items/") + c.name},
                                                             {"Back", tab},
                                                             {"Container", kScreen + "/Elements/" + c.name}}));
        tabs["children"].push_back(std::move(b));
        x += 300;
    }
    return tabs;
}

// The lists: "<category>/Viewport/Content" holds a button per item, in a column.
Json Lists() {
    Json elements = Element("Elements", Json::array(), kCentre, Json::array({600, 600}), Json::array({-500, -20}));
    for (const CategoryOf& c : kCategories) {
        Json content = Element("Content", Json::array());
        // The column runs downwards in steps of 110: four items sit at 210, 100, -10 and -120. The
        // surrounding Elements box is 600 high, so a sixth item, at -340, would be centred past
        // its lower edge at -300.
        double y = 210;
        for (const auto& [item, caption] : c.items) {
            // Spells out the nesting built further down (list, Viewport, Content, button), so the
            // two have to change together. The badge's path is this one with /Sale added.
            const std::string path = kScreen + "/Elements/" + c.name + "/Viewport/Content/" + item;
            Json b = PushButton(item, caption, Json::array({0, y}));
            b["components"].push_back(
                Component("ShopItem", {{"GameItem", std::string("Shop/Items/") + item}, {"Back", path}, {"SaleImage", path + "/Sale"}}));
            Json badge = Element("Sale", Json::array({Component("UI.Image", {{"Color", Json::array({0.9, 0.2, 0.2, 1})}})}),
                                 Json::array({1, 1, 1, 1}), Json::array({70, 36}), Json::array({-20, -4}));
            badge["children"] = Json::array({Label("Text", "SALE", Json::array({0, 0}), 20)});
            badge["active"] = false;
            b["children"].push_back(std::move(badge));
            content["children"].push_back(std::move(b));
            y -= 110;
        }
        // The list is closed from the inside out because the array takes a copy of content: a
        // button added to content after this point would not appear in the viewport.
        Json viewport = Element("Viewport", Json::array());
        viewport["children"] = Json::array({content});
        Json list = Element(c.name, Json::array());
        list["children"] = Json::array({viewport});
        // Shown when its category is opened.
        list["active"] = false;
        elements["children"].push_back(std::move(list));
    }
    return elements;
}

// The purchase area: the price, the buy and exchange buttons, the equip button, what the item is.
Json PurchaseArea() {
    const Json shop = Json::array();
    Json buy = Element("BuyPanel", Json::array(), kCentre, Json::array({600, 100}), Json::array({400, -250}));
    buy["children"] = Json::array({Clicking("BuyButton", "BUY", Json::array({-140, 0}), Json::array({StoreCall("Shop", "ShopManager", "Buy")})),
                                   Clicking("ExchangeButton", "GET MONEY", Json::array({140, 0}),
                                            Json::array({StoreCall("Shop", "ShopManager", "OpenExchangePanel")}))});
    Json price = Label("Price", "", Json::array({400, -160}), 40);
    Json priceIcon = Element("PriceIcon", Json::array({Component("UI.Image")}), kCentre, Json::array({40, 40}), Json::array({300, -160}));
    Json equip = Clicking("EquipButton", "EQUIP", Json::array({400, -360}), Json::array({StoreCall("Shop", "ShopManager", "Equip")}));
    // Returned as a flat array and not under a parent of their own, because the links in Shop name
    // these parts as direct children of the screen. StoreScreen appends them one by one.
    return Json::array({StoreInfo(kScreen), price, priceIcon, buy, equip});
}

// The exchange of gems for money, and the dialogs: the weapon slots (one button per slot of the
// hero's weapons after his fists) and the gems panel.
Json Panels() {
    Json exchange = Panel("ExchangePanel", Json::array({0.05, 0.05, 0.1, 0.95}), Json::array({800, 420}), Json::array({0, 0}),
                          Json::array({Label("NeedMoney", "", Json::array({0, 140}), 30), Label("Money", "", Json::array({-150, 40}), 40),
                                       Label("Gems", "", Json::array({150, 40}), 40),
                                       Clicking("Exchange", "EXCHANGE", Json::array({-150, -120}),
                                                Json::array({StoreCall("Shop", "ShopManager", "Exchange")})),
                                       Clicking("Close", "CLOSE", Json::array({150, -120}),
                                                Json::array({StoreCall("Shop", "ShopManager", "CloseExchangePanel")}))}));
    exchange["active"] = false;
    // The slot helpers and the Close button need the dialog's path before it has a place in the
    // scene. The path holds because the panel is put below into a container named Dialogs.
    const std::string dialog = kScreen + "/Dialogs/WeaponSlots";
    Json slots = Panel("WeaponSlots", Json::array({0.05, 0.05, 0.1, 0.95}), Json::array({1400, 360}), Json::array({0, 0}),
                       Json::array({Label("Title", "CHOOSE A SLOT", Json::array({0, 120}), 36)}));
    Json helpers = Json::array();
    const char* captions[] = {"PISTOL", "RIFLE", "HEAVY", "SPARE", "MELEE"};
    // Slots count from 1, leaving 0 to the fists, so the captions are read at slot - 1. The
    // buttons stand 280 apart: slot 1 at -560, slot 3 at 0 and slot 5 at 560, within the panel's
    // width of 1400.
    for (int slot = 1; slot <= 5; ++slot) {
        const std::string name = "Slot" + std::to_string(slot);
        Json b = PushButton(name.c_str(), captions[slot - 1], Json::array({-560 + 280 * (slot - 1), -20}));
        b["components"].push_back(Component("DialogWeaponSlotHelper", {{"DialogPanel", dialog}, {"SlotIndex", slot}}));
        slots["children"].push_back(std::move(b));
        helpers.push_back(dialog + "/" + name);
    }
    slots["children"].push_back(Clicking("Close", "CLOSE", Json::array({0, -130}), Json::array({StoreCall(dialog, "WeaponDialogPanel", "Deinit")})));
    // Has to come after the loop, since the component copies helpers and needs the paths of all
    // five slot buttons in it.
    slots["components"].push_back(Component("WeaponDialogPanel", {{"DialogPanelTypes", Json::array({"Weapon"})}, {"DialogHelpers", helpers}}));
    slots["active"] = false;
    Json gems = GemsDialog(kScreen);
    Json dialogs = Element("Dialogs", Json::array());
    // The container is switched off as well as each dialog inside it, so a dialog shows only once
    // both are switched on.
    dialogs["active"] = false;
    dialogs["children"] = Json::array({slots, gems});
    return Json::array({exchange, dialogs});
}

}  // namespace

// The store with the item catalogue: one item of every kind (a weapon per slot type, the two
// ammunition items, outfits, the hero's default clothes, each ability, a pack, the three
// bonuses, a power-up, a player changer, a vehicle and an animal), a heading per category of
// the store's screen and the hidden gem-priced money bonus that carries an exchange. The
// weapons the items hand out wait, switched off, under "Stock".
Json Shop() {
    // An entry is an object with a single component, which is why shopOf and the other lambdas
    // find its fields at index 0. ID, Type and ShopVariables overwrite fields of the same name
    // that are passed in, and the price is 100 unless it is changed afterwards. No two entries
    // below share an ID, and a new one should keep to that.
    auto item = [](const char* type, const char* name, int id, const char* kind, Json fields = Json::object()) {
        fields["ID"] = id;
        fields["Type"] = kind;
        fields["ShopVariables"] = {{"Name", name}, {"price", 100}};
        return Json{{"name", name}, {"components", Json::array({Component(type, std::move(fields))})}};
    };
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // prices or flags set through it would be lost.
    auto shopOf = [](Json& o) -> Json& { return o["components"][0]["fields"]["ShopVariables"]; };
    auto weapon = [](const char* name, const char* type, const char* kind, Json fields) {
        fields["Type"] = kind;
        return Json{{"name", name}, {"components", Json::array({Component(type, std::move(fields))})}};
    };
    // Catalogue entries reach these by path through weaponItem, so a weapon may share its name
    // with an item: Shop/Stock/Bat is the weapon and Shop/Items/Bat the entry that hands it out.
    // Bite goes with the horse.
    Json stock = {{"name", "Stock"},
                  {"active", false},
                  {"children", Json::array({weapon("Bat", "MeleeWeapon", "Melee", {{"Damage", 30}, {"AttackDelay", 0.6}}),
                                            weapon("Pistol", "RangedWeapon", "Pistol", {{"Damage", 15}, {"AttackDelay", 0.3}}),
                                            weapon("Rifle", "RangedWeapon", "Rifle", {{"Damage", 25}, {"AttackDelay", 0.12}}),
                                            weapon("Minigun", "MinigunRangedWeapon", "Heavy", {{"Damage", 12}, {"AttackDelay", 0.05}}),
                                            weapon("Bite", "MeleeWeapon", "Melee", {{"Damage", 40}, {"AttackDelay", 1}})})}};
    // A MaxAmount of 0 sets no limit on how much is held, as for the Exchange entry below. Rounds
    // get a stack of 30 at price 100, rockets a stack of 4 at 400.
    auto ammoItem = [&](const char* name, int id, const char* kind, int perStack, int price) {
        Json ammo = item("GameItemAmmo", name, id, "PatronContainer", {{"AmmoType", kind}});
        Json& shop = shopOf(ammo);
        shop["price"] = price;
        shop["MaxAmount"] = 0;
        shop["PerStackAmount"] = perStack;
        return ammo;
    };
    // Passing false for hidden does not guarantee a place in the store: the loop near the end of
    // Shop still hides clothes that kCategories does not name. That loop sets the flag and never
    // clears it.
    auto clothes = [&](const char* name, int id, Json slots, bool hidden = false) {
        Json c = item("GameItemClothes", name, id, "Clothes", {{"OccupiedSlots", std::move(slots)}, {"SkinMesh", "Capsule"}});
        c["components"][0]["fields"]["PreviewVariables"] = kWardrobe;
        shopOf(c)["HideInShop"] = hidden;
        return c;
    };
    auto weaponItem = [&](const char* type, const char* name, int id, const char* kind, const char* stocked) {
        return item(type, name, id, kind, {{"Weapon", std::string("Shop/Stock/") + stocked}});
    };
    auto heading = [&](const char* name, int id, const char* kind) {
        Json h = item("GameItem", name, id, kind);
        shopOf(h)["isDivision"] = true;
        shopOf(h)["price"] = 0;
        return h;
    };
    // Works on its own copy, so the gem price exists only in the returned entry; the variable hat,
    // for one, still costs 100 in money after the call.
    auto inGems = [&](Json o, int price) {
        shopOf(o)["gemPrice"] = true;
        shopOf(o)["price"] = price;
        return o;
    };
    Json top = clothes("Top", 2001, Json::array({"Body"}));
    // Entries refer to each other by path: the top names Wall climb here, and Flight names Suit in
    // RelatedSkins. Renaming either target means changing the path as well.
    top["components"][0]["fields"]["RelatedAbilitys"] = Json::array({"Shop/Items/Wall climb"});
    Json hat = item("GameItemAccessory", "Cap", 2003, "Accessory",
                    {{"OccupiedSlots", Json::array({"Hat", "Mask"})}, {"ModelPrefab", "Outfit/Cap"}});
    Json fly = item("GameItemFly", "Flight", 3001, "Ability", {{"IsActive", true}, {"RelatedSkins", Json::array({"Shop/Items/Suit"})}});
    Json bonus = [&] {
        Json all = Json::array();
        // The order counts: IDs run from 5001 to 5003 along it, the icon is set on element 0, the
        // VIP bonus, and children picks the three by index. The names become VIP bonus, Money
        // bonus and WeaponSlot bonus, as kCategories spells them.
        const std::pair<const char*, int> kinds[] = {{"VIP", 1}, {"Money", 1000}, {"WeaponSlot", 1}};
        int id = 5001;
        for (const auto& [kind, value] : kinds)
            all.push_back(item("GameItemBonus", (std::string(kind) + " bonus").c_str(), id++, "Bonus",
                               {{"BonusType", kind}, {"BonusValue", value}}));
        // The HUD shows the VIP level by this icon.
        shopOf(all[0])["ItemIcon"] = "VipBonus";
        return all;
    }();
    // Paid in gems, credited as it is bought, held without limit.
    Json exchange = item("GameItemBonus", "Exchange", 5100, "Bonus", {{"BonusType", "Money"}, {"BonusValue", 0}});
    // Replaces the whole ShopVariables object, so the price of 100 set by item goes too and only
    // these values remain. ShopManager is given this entry by path as ExchangeItem.
    shopOf(exchange) = {{"Name", "Exchange"}, {"price", 0}, {"gemPrice", true}, {"InstantEquip", true}, {"MaxAmount", 0}, {"HideInShop", true}};
    // The garage's vehicle until another is chosen: the player's from the start.
    Json garageCar = item("GameItemVehicle", "Garage car", -65139884, "Vehicle", {{"VehiclePrefab", "Vehicles/GarageCar"}});
    shopOf(garageCar)["HideInShop"] = true;
    Json children = Json::array({heading("Weapons", 100, "Weapon"),
                                 weaponItem("GameItemWeapon", "Bat", 1001, "Weapon", "Bat"),
                                 weaponItem("GameItemWeapon", "Pistol", 1002, "Weapon", "Pistol"),
                                 weaponItem("GameItemWeapon", "Rifle", 1003, "Weapon", "Rifle"),
                                 weaponItem("GameItemWeapon", "Minigun", 1004, "Weapon", "Minigun"),
                                 ammoItem("Rounds 9 mm", 9001, "mm9", 30, 100),
                                 ammoItem("Rockets", 9002, "Rocket", 4, 400),
                                 heading("Outfits", 200, "Clothes"),
                                 clothes("Default body", 2101, Json::array({"Body"}), true),
                                 clothes("Default arms", 2102, Json::array({"Arms"}), true),
                                 clothes("Default legs", 2103, Json::array({"Thighs"}), true),
                                 top,
                                 inGems(clothes("Suit", 2002, Json::array({"Body", "Arms", "Thighs"})), 20),
                                 inGems(hat, 10),
                                 fly,
                                 item("GameItemRope", "Rope", 3002, "Ability", {{"IsActive", true}}),
                                 item("GameItemSuperKick", "Super kick", 3003, "Ability", {{"IsActive", true}}),
                                 item("GameItemSuperLanding", "Super landing", 3004, "Ability"),
                                 item("GameItemWallClimb", "Wall climb", 3005, "Ability"),
                                 item("GameItemPack", "Starter pack", 4001, "Pack",
                                      {{"PackedItems", Json::array({"Shop/Items/Top", "Shop/Items/Cap"})}}),
                                 heading("Bonuses", 300, "Bonus"),
                                 bonus[0], bonus[1], bonus[2], exchange,
                                 item("GameItemPowerUp", "Power-up", 6001, "PowerUp"),
                                 item("GameItemPlayerChanger", "Player changer", 6002, "PowerUp", {{"NewPlayerPrefab", "RobotHero"}}),
                                 heading("Vehicles", 700, "Vehicle"),
                                 item("GameItemVehicle", "Sedan", 7001, "Vehicle", {{"VehiclePrefab", "Vehicles/GarageSedan"}}),
                                 garageCar,
                                 weaponItem("GameItemAnimal", "Horse", 8001, "Animal", "Bite")});
    // Items without a button on the store's screen are not in the store (nor on sale).
    for (Json& child : children) {
        // Headings count as listed although the item lists do not name them; an entry without
        // isDivision reads as false. Suit, for example, is found under Outfits and stays on sale,
        // while Pistol is in no list and gets HideInShop.
        bool listed = child["components"][0]["fields"]["ShopVariables"].value("isDivision", false);
        for (const CategoryOf& c : kCategories)
            for (const auto& [name, caption] : c.items) listed = listed || child["name"] == name;
        if (!listed) shopOf(child)["HideInShop"] = true;
    }
    // Takes a copy of children, so it has to follow the loop that marks the hidden entries.
    Json items = {{"name", "Items"}, {"components", Json::array({Component("ItemsManager")})}, {"children", children}};
    const Json links = {{"Categories", kScreen + "/Categories"},
                        {"Elements", kScreen + "/Elements"},
                        {"InfoPanelManager", kScreen + "/Info"},
                        {"PriceIcon", kScreen + "/PriceIcon"},
                        {"Price", kScreen + "/Price"},
                        {"BuyPanel", kScreen + "/BuyPanel"},
                        {"ExchangePanel", kScreen + "/ExchangePanel"},
                        {"EquipButton", kScreen + "/EquipButton"},
                        {"BuyButton", kScreen + "/BuyPanel/BuyButton"},
                        {"OpenExchangePanelButton", kScreen + "/BuyPanel/ExchangeButton"},
                        {"DialogPanelPlaceholder", kScreen + "/Dialogs"},
                        {"DialogPanelPrefabs", Json::array({kScreen + "/Dialogs/WeaponSlots"})},
                        {"Background", kScreen}};
    const Json icons = {{"LockedSlotSprite", "LockedSlot"},
                        {"AvailablePriceColor", Json::array({1, 1, 1, 1})},
                        {"NotAvailablePriceColor", Json::array({1, 0.3, 0.3, 1})}};
    Json manager = Component("ShopManager", {{"Links", links},
                                             {"ShopIcons", icons},
                                             {"BuyGemsPanel", kScreen + "/Dialogs/GemsPanel"},
                                             {"NeedMoneyText", kScreen + "/ExchangePanel/NeedMoney"},
                                             {"MoneyText", kScreen + "/ExchangePanel/Money"},
                                             {"GemText", kScreen + "/ExchangePanel/Gems"},
                                             {"ExchangeItem", "Shop/Items/Exchange"}});
    return {{"name", "Shop"},
            {"components", Json::array({manager, Component("StuffManager")})},
            {"children", Json::array({items, stock})}};
}

Json StoreScreen() {
    Json screen = Element("Shop", Json::array({Component("UI.Image", {{"Color", Json::array({0.06, 0.07, 0.12, 0.97})}}), Component("UI.Panel")}));
    screen["active"] = false;
    screen["children"] = Json::array({Label("Title", "STORE", Json::array({-700, 420}), 56), Tabs(), Lists()});
    // The returned array is a temporary that lives until the loop ends, so its parts can be moved
    // out instead of copied.
    for (Json& part : PurchaseArea()) screen["children"].push_back(std::move(part));
    screen["children"].push_back(Clicking("Close", "CLOSE", Json::array({760, 420}),
                                          Json::array({StoreCall("Shop", "ShopManager", "Disable"), StoreCall(kScreen, "UI.Panel", "Hide")})));
    // Later children are drawn over earlier ones, so the exchange panel and the dialogs go in last
    // to cover the lists and buttons when they are shown.
    for (Json& part : Panels()) screen["children"].push_back(std::move(part));
    return screen;
}

// Opening is three calls, listed as Init for the sales, Show for the screen and Enable for the
// manager; the store's Close button undoes the last two with Disable and Hide. The object Sales
// comes from StoreDailyObjects and has to be in the same scene.
Json StoreButton() {
    // In the top right corner, left of the pause button.
    Json b = Clicking("StoreButton", "STORE", Json::array({-230, -45}),
                      Json::array({StoreCall("Sales", "SalesManager", "Init"), StoreCall(kScreen, "UI.Panel", "Show"), StoreCall("Shop", "ShopManager", "Enable")}));
    Json& layout = b["components"][0]["fields"];
    layout["AnchorMin"] = layout["AnchorMax"] = Json::array({1, 1});
    layout["SizeDelta"] = Json::array({180, 70});
    return b;
}

Json HealthPack(const Place& spawn) {
    // Eight metres behind the hero and one to his right, off the way to the vehicles ahead.
    const double yaw = spawn.yaw * std::numbers::pi / 180.0;
    // For a yaw, forward in x and z is (sin, cos) and right is (cos, -sin). From a spawn at the
    // origin, yaw 0 puts the pack at x 1, z -8, and yaw 90 puts it at x -8, z -1.
    const double back = 8, right = 1;
    const Vec at{spawn.position.x - back * std::sin(yaw) + right * std::cos(yaw), spawn.position.y + 0.5,
                 spawn.position.z - back * std::cos(yaw) - right * std::sin(yaw)};
    // The visible box is a child with its own scale, so the 0.6 does not shrink the trigger of 1
    // by 2 by 1 on the parent.
    Json box = {{"name", "Box"}, {"scale", Json::array({0.6, 0.6, 0.6})}, {"components", Cube("Concrete")}};
    return {{"name", "Health Pack"},
            {"position", V(at)},
            {"layer", "Pickup"},
            {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true}, {"Size", Json::array({1, 2, 1})}}),
                                        Component("HealtPack_Env", {{"pickUp", "Health"}})})},
            {"children", Json::array({box})}};
}

}  // namespace citygen
