/*
 * Builds the canvas object that carries the SyncStoredData component, with a dark panel at the
 * left edge of the screen and an empty report text inside it. The component gets both as scene
 * paths, so those strings must follow the object names used here.
 */
#include "citygen/interface/CityStoredData.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

Json StoredDataSync() {
    Json report = Label("Report", "", Json::array({0, 0}), 26);
    // The rect comes first in the component list and the graphic second, so index 0 takes the size
    // and index 1 the pointer flag. Another order would put these fields on the wrong component.
    report["components"][0]["fields"]["SizeDelta"] = Json::array({500, 80});
    report["components"][1]["fields"]["CatchesPointers"] = false;
    Json panel = Element("Panel", Json::array({Backdrop(Json::array({0.05, 0.08, 0.15, 0.8}))}), Json::array({0, 0.5, 0, 0.5}),
                         Json::array({520, 90}), Json::array({280, 150}));
    panel["components"][1]["fields"]["CatchesPointers"] = false;
    panel["children"] = Json::array({report});
    return {{"name", "StoredDataSync"},
            {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 6},
                                                                {"ScaleWithScreenSize", true},
                                                                {"ReferenceResolution", Json::array({1920, 1080})},
                                                                {"MatchWidthOrHeight", 0.5}}),
                                        Component("SyncStoredData", {{"work", true},
                                                                     {"VersionKey", "2.0"},
                                                                     {"MoneyExchangeRate", 0.5},
                                                                     {"ExpExchangeRate", 0.1},
                                                                     {"debug", "StoredDataSync/Panel/Report"},
                                                                     {"Panel", "StoredDataSync/Panel"}})})},
            {"children", Json::array({panel})}};
}

}  // namespace citygen
