/*
 * Turns one table of body parts into the scene JSON for the hero's clothes, the phone's part
 * buttons and the menu's customisation screen. Items and Dressed create the objects, while Lists
 * writes out the paths to those same objects, so both sides take their names from kParts and
 * ItemName. Buttons and the components behind them are tied together in the same way, by path and
 * operation name. No state is kept between calls, but a result only works when it is hung at the
 * path it was built for.
 */
#include "citygen/interface/CityOutfits.h"

#include <array>
#include <string>
#include <utility>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// A part: its button and list name, its phone operation, and its items beyond the bare one
// (a coloured box each, placed on the body).
struct Part {
    const char* name;      // the button and the list group
    const char* type;      // its kind on the customisation screen
    const char* list;      // the field of the lists
    const char* select;    // the phone screen's operation
    int items;             // with the bare look
    const char* material;
    std::array<double, 3> at;
    std::array<double, 3> size;
};
// The row order matters: it sets each button's place and the order of the highlighters, cameras
// and buttons handed to the components. The name, type and list columns are not interchangeable,
// as some rows differ in more than case (Shorts, Short, shorts; Bag, Bags, bags).
const Part kParts[] = {
    {"Shirt", "Shirt", "shirts", "SelectShirt", 3, "SecondSuit", {0, 1.3, 0}, {0.52, 0.5, 0.32}},
    {"Cap", "Cap", "cap", "SelectCap", 3, "SirenRed", {0, 1.86, 0.02}, {0.26, 0.1, 0.3}},
    {"Shorts", "Short", "shorts", "SelectShort", 2, "SecondTrousers", {0, 0.86, 0}, {0.46, 0.24, 0.3}},
    {"Glasses", "Glasses", "glasses", "SelectGlasses", 2, "Glass", {0, 1.68, 0.13}, {0.22, 0.05, 0.04}},
    {"Mask", "Mask", "mask", "SelectMask", 2, "Shadow", {0, 1.6, 0.13}, {0.2, 0.1, 0.04}},
    {"Hair", "Hair", "hair", "SelectHair", 3, "Wood", {0, 1.82, -0.02}, {0.24, 0.08, 0.26}},
    {"Bag", "Bags", "bags", "SelectBag", 2, "Bark", {0, 1.3, -0.24}, {0.34, 0.4, 0.14}},
};


std::string ItemName(const Part& p, int i) { return std::string(p.name) + " " + std::to_string(i); }

// A part's items under `root`: the bare look first, then boxes a little bigger each.
Json Items(const Part& p) {
    // Item 0 is an object with a name and no components, so it draws nothing, and it starts active
    // while the boxes after it start hidden.
    Json items = Json::array({{{"name", ItemName(p, 0)}}});
    for (int i = 1; i < p.items; ++i) {
        // Item 1 has the table's size and each later one adds 15% of it: "Shirt 2" is 0.52 * 1.15
        // = 0.598 wide.
        const double grow = 1 + 0.15 * (i - 1);
        Json box = {{"name", ItemName(p, i)},
                    {"active", false},
                    {"position", Json::array({p.at[0], p.at[1], p.at[2]})},
                    {"scale", Json::array({p.size[0] * grow, p.size[1] * grow, p.size[2] * grow})},
                    {"components", Cube(p.material)}};
        items.push_back(std::move(box));
    }
    return items;
}

// The lists of the items under `root` by their field names.
Json Lists(const std::string& root) {
    Json lists = Json::object();
    for (const Part& p : kParts) {
        Json list = Json::array();
        // An item's index in the list equals the number in its name: under "Hero/Wardrobe" the
        // second cap is entry 2, "Hero/Wardrobe/Cap/Cap 2".
        for (int i = 0; i < p.items; ++i) list.push_back(root + "/" + p.name + "/" + ItemName(p, i));
        lists[p.list] = std::move(list);
    }
    return lists;
}

// The name must be the last step of the root given to Lists for the same outfit ("Wardrobe" for
// "Hero/Wardrobe", "Model" for "Preview/Model"), or the listed paths lead nowhere.
Json Dressed(const char* name) {
    Json groups = Json::array();
    for (const Part& p : kParts) groups.push_back(Group(p.name, Items(p)));
    Json outfit = Group(name, std::move(groups));
    return outfit;
}

// A highlight frame behind a button's caption, hidden at first; it lets clicks through.
Json Highlight() {
    Json mark = Element("Highlight", Json::array({Backdrop(Json::array({1, 0.85, 0.2, 0.45}))}), Json::array({0, 0, 1, 1}),
                        Json::array({12, 12}));
    // Element puts the layout in front as component 0, so the backdrop is component 1.
    mark["components"][1]["fields"]["CatchesPointers"] = false;
    mark["active"] = false;
    return mark;
}

// Two columns of part buttons from the top.
Json PartButton(const Part& p, int n, Json onClick) {
    // The integer division puts two buttons on a row: n = 3 lands at (140, 150), and the seventh,
    // n = 6, stands alone on the left at (-140, -70).
    Json b = ClickingButton(p.name, p.name, Json::array({n % 2 == 0 ? -140 : 140, 260 - (n / 2) * 110}), std::move(onClick));
    // Goes in as the first child, ahead of the caption, so that the caption is drawn over it.
    b["children"].insert(b["children"].begin(), Highlight());
    return b;
}

}  // namespace

Json HeroOutfit() {
    // "Outfit" is the hero's clothes from the store.
    Json outfit = Dressed("Wardrobe");
    outfit["components"] = Json::array({Component("PlayerDressManager", Lists("Hero/Wardrobe"))});
    return outfit;
}

Json HeroOutfitHubField() { return Lists("Hero/Wardrobe"); }

Json OutfitPartKeys(const std::string& screen, const char* component) {
    Json keys = Json::array();
    int n = 0;
    for (const Part& p : kParts) {
        keys.push_back(PartButton(p, n, ClickCall(screen, component, p.select)));
        ++n;
    }
    return keys;
}

Json OutfitScreenComponent(const std::string& screen, const char* component) {
    Json marks = Json::array();
    // Relies on PartButton naming its button after the part and on those buttons being direct
    // children of the screen.
    for (const Part& p : kParts) marks.push_back(screen + "/" + p.name + "/Highlight");
    return Component(component, {{"highlighters", marks}});
}

Json CustomisationControls() {
    const std::string screen = "Menu/Customization";
    Json controls = Json::array();
    int n = 0;
    for (const Part& p : kParts) {
        Json b = PartButton(p, n, ClickCall(screen + "/" + p.name, "OutfitSelectButton", "Select"));
        // Moves the button from PartButton's columns to x = -700 and x = -420 and keeps the same
        // rows, so a change of row spacing has to be made in both places.
        b["components"][0]["fields"]["AnchoredPosition"] = Json::array({-700 + (n % 2) * 280, 260 - (n / 2) * 110});
        // The button's own click targets this component, which holds the manager's path and the
        // part's type, so a single Select operation serves all the parts.
        b["components"].push_back(Component("OutfitSelectButton", {{"Manager", screen}, {"Part", p.type}}));
        controls.push_back(std::move(b));
        ++n;
    }
    Json steps = Element("LeftRight", Json::array(), kCentre, Json::array({900, 100}), Json::array({0, -180}));
    steps["active"] = false;
    steps["children"] = Json::array({ClickingButton("Left", "<", Json::array({-300, 0}), ClickCall(screen, "OutfitManager", "ChangeLeft")),
                                     ClickingButton("Right", ">", Json::array({300, 0}), ClickCall(screen, "OutfitManager", "ChangeRight"))});
    controls.push_back(std::move(steps));
    controls.push_back(ClickingButton("Select", "SELECT", Json::array({600, 160}), ClickCall(screen, "OutfitManager", "LoadOutfit")));
    controls.push_back(ClickingButton("Done", "DONE", Json::array({600, 50}), ClickCall(screen, "OutfitManager", "ExitOutSelection")));
    return controls;
}

Json CustomisationComponent() {
    const std::string screen = "Menu/Customization";
    Json fields = Lists("Preview/Model");
    Json prefs = Json::array({""});
    // Written by hand in the order of kParts, with spellings that differ from its columns
    // ("Shirts" beside the name "Shirt"). A new row in the table needs its key added here at the
    // same place.
    for (const char* key : {"Shirts", "Cap", "Shorts", "Glasses", "Mask", "Hair", "Bag"}) prefs.push_back(key);
    // Like prefs, this list has one entry ahead of the parts, so a part's key and camera sit at
    // its table index plus one, while its highlighter and button sit at the index itself: Cap is 2
    // in the first two and 1 in the others.
    Json cams = Json::array({"Preview/Outfit0"});
    Json marks = Json::array();
    Json buttons = Json::array();
    for (const Part& p : kParts) {
        cams.push_back(std::string("Preview/Cameras/") + p.name);
        marks.push_back(screen + "/" + p.name + "/Highlight");
        buttons.push_back(screen + "/" + p.name);
    }
    fields.update({{"leftRightPanel", screen + "/LeftRight"},
                   {"nextBtn", screen + "/Next"},
                   {"selectBtn", screen + "/Select"},
                   {"prefs", prefs},
                   {"cams", cams},
                   {"highlighters", marks},
                   {"allDressBtns", buttons}});
    return Component("OutfitManager", std::move(fields));
}

Json PreviewOutfit() {
    Json model = Dressed("Model");
    model["components"] = Json::array({Component("PlayerDressManager", Lists("Preview/Model"))});
    Json cams = Json::array();
    // The names must stay those of the table, since CustomisationComponent builds its
    // "Preview/Cameras/" paths from them.
    for (const Part& p : kParts) cams.push_back({{"name", p.name}, {"active", false}});
    return Json::array({model, Group("Cameras", std::move(cams))});
}

}  // namespace citygen
