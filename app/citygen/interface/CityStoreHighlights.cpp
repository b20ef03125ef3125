/*
 * Adds hidden yellow marks to controls that already exist in the scene's JSON, then a manager
 * object that holds the marks' paths. AtPath finds each control by name, so the store button and
 * the store screen must be in the objects before AddStoreHighlights runs. A control that is not
 * found gets no mark, while the manager's path to it is written all the same.
 */
#include "citygen/interface/CityStoreHighlights.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// The object at a path of names from the roots ("UI/Canvas/Shop"), or null.
Json* AtPath(Json& objects, const std::string& path) {
    Json* list = &objects;
    Json* found = nullptr;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        found = nullptr;
        if (list && list->is_array())
            for (Json& o : *list)
                if (o.value("name", "") == name) {
                    found = &o;
                    break;
                }
        // Stops at the first name that has no match, or at the last name with its object. The
        // pointer leads into the arrays themselves and can go stale once one of them grows, so
        // callers use it at once.
        if (!found || slash == std::string::npos) return found;
        list = found->contains("children") ? &(*found)["children"] : nullptr;
        from = slash + 1;
    }
    return found;
}

// A yellow frame a little larger than its control, hidden, that lets touches through.
Json Mark(const char* name, Json anchors, Json size) {
    Json mark = Element(name, Json::array({Backdrop(Json::array({1, 0.85, 0.1, 0.5}))}), std::move(anchors), std::move(size));
    mark["components"][1]["fields"]["CatchesPointers"] = false;
    mark["active"] = false;
    return mark;
}

constexpr const char* kStoreButton = "UI/Canvas/Game/StoreButton";
constexpr const char* kClose = "UI/Canvas/Shop/Close";
constexpr const char* kBuy = "UI/Canvas/Shop/BuyPanel/BuyButton";
constexpr const char* kShopScreen = "UI/Canvas/Shop";

}  // namespace

void AddStoreHighlights(Json& objects) {
    const Json around = Json::array({0, 0, 1, 1});
    // Each mark goes in as the first child, beneath the caption. insert needs an existing children
    // array, as it does not make one from null. Stretched over its control, the mark adds 16 each
    // way: the 180 by 70 store button gets one of 196 by 86.
    for (const char* control : {kStoreButton, kClose, kBuy})
        if (Json* o = AtPath(objects, control)) (*o)["children"].insert((*o)["children"].begin(), Mark("Highlight", around, Json::array({16, 16})));
    // Over everything on the store's screen, moved onto the tab or the item it points at.
    if (Json* screen = AtPath(objects, kShopScreen))
        (*screen)["children"].push_back(Mark("Guide", Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({220, 110})));
    objects.push_back({{"name", "UIHighlightsManager"},
                       {"components", Json::array({Component("UIHighlightsManager",
                                                             {{"m_ShopButtons", Json::array({std::string(kStoreButton) + "/Highlight"})},
                                                              {"m_ExitShopButton", std::string(kClose) + "/Highlight"},
                                                              {"m_BuyShopButton", std::string(kBuy) + "/Highlight"},
                                                              {"m_DinamicHighLights", std::string(kShopScreen) + "/Guide"}})})}});
}

}  // namespace citygen
