/*
 * Builds the scene data for the on-screen message log and the managers around it. The two
 * functions share no variables but are tied by names: MessageLogPanel creates the objects, and
 * MissionObjects gives InGameLogManager their paths as plain strings starting at HUD/MessageLog.
 * The panel therefore has to hang under a root named HUD, and a name changed in one function must
 * be changed in the other.
 */
#include "citygen/CityMissions.h"

#include "citygen/SceneParts.h"

namespace citygen {

Json MessageLogPanel() {
    // The shown lines stack downwards in one column at the left edge, below the stat bars;
    // the line copied for each message waits switched off beside them.
    Json line = Element("LogLine",
                        Json::array({Component("UI.Text", {{"FontSize", 24}, {"Alignment", "MiddleLeft"}, {"CatchesPointers", false}})}),
                        Json::array({0, 1, 0, 1}), Json::array({320, 28}));
    line["active"] = false;
    Json start = Element("Start", Json::array(), Json::array({0, 0, 0, 0}), Json::array({320, 28}));
    // Four lines fit: 4 cells of 28 plus 3 gaps of 4 make 124, within the panel's 140. A larger
    // MaxMessageCount in MissionObjects needs a taller panel here.
    Json panel = Element("InGameLog",
                         Json::array({Component("UI.GridLayout", {{"CellSize", Json::array({320, 28})},
                                                                  {"Spacing", Json::array({0, 4})},
                                                                  {"Constraint", "FixedColumnCount"},
                                                                  {"ConstraintCount", 1}})}),
                         Json::array({0, 1, 0, 1}), Json::array({340, 140}), Json::array({190, -140}));
    panel["children"] = Json::array({line});
    Json log = Group("MessageLog", Json::array({start, panel}));
    log["components"] = Json::array({Component("UI.RectLayout", {{"AnchorMin", Json::array({0, 0})}, {"AnchorMax", Json::array({1, 1})}})});
    return log;
}

Json MissionObjects() {
    Json events = {{"name", "GameEventManager"}, {"components", Json::array({Component("GameEventManager")})}};
    // The levels that experience earned becomes, each level-up reaching the bus.
    Json levels = {{"name", "LevelManager"}, {"components", Json::array({Component("LevelManager")})}};
    Json log = {{"name", "InGameLogManager"},
                {"components", Json::array({Component("InGameLogManager", {{"TextSample", "HUD/MessageLog/InGameLog/LogLine"},
                                                                           {"InGameLogPanel", "HUD/MessageLog/InGameLog"},
                                                                           {"StartTextPosition", "HUD/MessageLog/Start"},
                                                                           {"MaxMessageCount", 4},
                                                                           {"StartedShowTime", 0.5},
                                                                           {"MessageLifeTime", 3}})})}};
    // A bare array, not a group object: the caller has to add the three entries one by one, or an
    // array would end up nested among the objects.
    return Json::array({events, levels, log});
}

}  // namespace citygen
