/*
 * Turns the city plan into the street race's content: the mission entry, the scene objects, the
 * marker template and the countdown animation. The hero's spawn and the street lines pick a block,
 * whose corners become the checkpoints and whose south side holds the starting grid. The pieces
 * are joined by scene paths, template paths and animation names, so a name changed in one place
 * must change wherever it is spelled out. The mission and the scene objects both read the spawn
 * from the plan, and should be built from the same one.
 */
#include "citygen/missions/CityRace.h"

#include <cmath>
#include <limits>
#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

const std::string kRacesRoot = "Races";
// Built from kRacesRoot, so it must stay below it: constants in one source file are initialised in
// the order they are declared.
const std::string kRace = kRacesRoot + "/Street Race";
const std::string kScreens = "RaceScreens";
const Json kCentre = Json::array({0.5, 0.5, 0.5, 0.5});

// The block the race goes round: the one north of the hero's, between the streets on its
// four sides (the lines of the nearest streets north of and west of his spawn).
struct RaceBlock {
    // Sides as world coordinates: x grows to the east and z to the north. BlockNorthOfSpawn
    // replaces all four defaults.
    double west = 0, east = 100, south = 0, north = 100;
};

// Keeps the nearest east-west line north of the spawn and the nearest north-south line at or west
// of it. For a spawn at x 20, z 30 and streets on every multiple of 100, that gives south 100 and
// west 0, and with a spacing of 100 also north 200 and east 100.
RaceBlock BlockNorthOfSpawn(const CityPlan& plan) {
    // Without a place named "HeroSpawn" the search starts from the origin; with several, the last
    // one counts.
    Vec spawn{};
    for (const Place& p : plan.places)
        if (p.name == "HeroSpawn") spawn = p.position;
    RaceBlock b;
    // The extremes let the first matching street win the comparison. The plan must hold at least
    // one street of each kind, or an extreme stays in the block and goes into every point made
    // from it.
    double south = std::numeric_limits<double>::max(), west = -std::numeric_limits<double>::max();
    for (const Street& s : plan.streets) {
        // Strictly north: a spawn exactly on an east-west line takes the next street up, while the
        // test below accepts a north-south line the spawn stands on.
        if (s.axis == StreetAxis::EastWest && s.line > spawn.z && s.line < south) south = s.line;
        if (s.axis == StreetAxis::NorthSouth && s.line <= spawn.x && s.line > west) west = s.line;
    }
    b.south = south;
    b.west = west;
    // The far sides are reckoned from the spacing, not looked up among the streets, so they meet
    // real crossings only where the streets are evenly spaced.
    b.north = south + kStreetSpacing;
    b.east = west + kStreetSpacing;
    return b;
}

// The yaw is in degrees about the vertical axis, 0 facing north and 90 east. The checkpoints leave
// it at 0; the start needs it to face along the street.
Json Point(const std::string& name, const Vec& at, double yaw = 0) {
    return {{"name", name}, {"position", V(at)}, {"rotation", Json::array({0, yaw, 0})}};
}

// A rival: a car of the traffic with his name.
Json Rival(const char* car, const char* name) { return {{"drivableVehicle", std::string("Traffic Templates/") + car}, {"driverName", name}}; }

// The race itself: the grid on the street along the block's south side facing east, the hero
// beside the leader, and the four crossings round the block anticlockwise.
Json StreetRace(const RaceBlock& b) {
    // Three rivals and the player make a field of four. The result table's height is enough for
    // that many rows, so check it when adding a rival.
    const Json rivals = Json::array({Rival("Saloon", "Vic"), Rival("Hatchback", "Rosa"), Rival("Taxi", "Duke")});
    Json checkpoints = Json::array();
    Json paths = Json::array();
    // In driving order: the first corner is the crossing ahead of the grid and the last the one
    // behind it, so a lap closes by running past the start. With west 0, south 100 and a spacing
    // of 100, the start is at (45, 102) and the corners are (100, 100), (100, 200), (0, 200) and
    // (0, 100).
    const Vec corners[] = {{b.east, 0, b.south}, {b.east, 0, b.north}, {b.west, 0, b.north}, {b.west, 0, b.south}};
    for (int i = 0; i < 4; ++i) {
        // One string names the object and ends its path, so the two can't drift apart. The middle
        // of the path relies on the "Track" and "RaceNodes" names given below.
        const std::string name = "Checkpoint " + std::to_string(i);
        checkpoints.push_back(Point(name, corners[i]));
        paths.push_back(kRace + "/Track/RaceNodes/" + name);
    }
    // The first file just north of the centre line: the second one, 4 m to its right, lies
    // just south of it.
    Json start = Point("Start", Vec{b.west + 45, 0, b.south + 2}, 90);
    Json track = {{"name", "Track"},
                  {"components", Json::array({Component("RaceTrackPointClick", {{"raceNodesList", paths}})})},
                  {"children", Json::array({Group("RaceNodes", checkpoints)})}};
    // The grid path points back at this same object, because TwoLinesGrid sits on it beside Race.
    // The lap count is also spelled out in the mission's task text, so the two must change
    // together.
    return {{"name", "Street Race"},
            {"components", Json::array({Component("TwoLinesGrid"),
                                        Component("Race", {{"racers", rivals},
                                                           {"startPoint", kRace + "/Start"},
                                                           {"raceCheckPoints", kRace + "/Track"},
                                                           {"lapsCount", 2},
                                                           {"playerPlaceOnStartGrid", 2},
                                                           {"grid", kRace}})})},
            {"children", Json::array({start, track})}};
}

// Text that catches no pointers, so the race readouts don't take touches meant for the controls
// under them.
Json Text(const char* name, const char* text, Json anchors, Json size, Json at, int fontSize) {
    return Element(name, Json::array({Component("UI.Text", {{"Text", text}, {"FontSize", fontSize}, {"Alignment", "MiddleCenter"}, {"CatchesPointers", false}})}),
                   std::move(anchors), std::move(size), std::move(at));
}

// The result table: a row per finisher, copied from the switched-off row beside them.
Json ResultTable() {
    const std::string table = kScreens + "/ResultTable";
    // The row's view refers to its own two children by full path. Place covers 0 to 80 and Name
    // 100 to 500 of the 560 width, taking each offset as the middle of its text.
    Json row = Element("Row", Json::array({Component("RaceItemView", {{"position", table + "/Row/Place"}, {"racerName", table + "/Row/Name"}})}),
                       Json::array({0, 1, 0, 1}), Json::array({560, 48}));
    row["active"] = false;
    row["children"] = Json::array({Text("Place", "", Json::array({0, 0.5, 0, 0.5}), Json::array({80, 48}), Json::array({40, 0}), 32),
                                   Text("Name", "", Json::array({0, 0.5, 0, 0.5}), Json::array({400, 48}), Json::array({300, 0}), 32)});
    // Four rows of 48 with three gaps of 6 need 210, which fits the height of 240. The pattern row
    // is a sibling of this holder, not a child, so the grid layout gives it no cell.
    Json rows = Element("Rows",
                        Json::array({Component("UI.GridLayout", {{"CellSize", Json::array({560, 48})},
                                                                 {"Spacing", Json::array({0, 6})},
                                                                 {"Constraint", "FixedColumnCount"},
                                                                 {"ConstraintCount", 1}})}),
                        kCentre, Json::array({560, 240}), Json::array({0, 20}));
    // The click goes to UiRaceManager on the root of the screens, not to the table itself, so it
    // depends on that component staying there.
    Json ok = ClickingButton("Close", "OK", Json::array({0, -210}), ClickCall(kScreens, "UiRaceManager", "CloseResultTable"));
    Json panel = Element("ResultTable",
                         Json::array({Component("UI.Image", {{"Color", Json::array({0.06, 0.08, 0.14, 0.94})}}),
                                      Component("ResultTableInfoPanel", {{"raceItemViewPrefab", table + "/Row"}, {"raceItemViewHolder", table + "/Rows"}})}),
                         kCentre, Json::array({720, 560}));
    // Off at the start; UiRaceManager holds the path to it.
    panel["active"] = false;
    panel["children"] = Json::array({Label("Title", "RESULTS", Json::array({0, 220}), 48), rows, row, ok});
    return panel;
}

// Position and lap at the top centre under the mission countdown, the countdown in the middle
// of the view, the result table over it.
Json RaceScreens() {
    // Position and lap sit side by side about the centre line: 220 wide around -130 ends at -20,
    // and 260 wide around 130 begins at 0, which leaves a gap of 20.
    Json position = Text("Position", "", Json::array({0.5, 1, 0.5, 1}), Json::array({220, 70}), Json::array({-130, -140}), 56);
    position["active"] = false;
    Json lap = Text("Lap", "", Json::array({0.5, 1, 0.5, 1}), Json::array({260, 70}), Json::array({130, -140}), 44);
    lap["active"] = false;
    // Left switched on, unlike the other readouts, since its Animator has to run to clear the text
    // while idle and to start the count.
    Json countdown = Text("Countdown", "", kCentre, Json::array({600, 240}), Json::array({0, 80}), 160);
    countdown["components"].push_back(Component("Animator", {{"Controller", "RaceCountdown"}}));
    // The animation's Tick and ResetTicks events are meant for this component, which is why it
    // shares the object with the Animator. There is one text for each of the clip's four ticks, so
    // the two lists must keep the same length.
    countdown["components"].push_back(
        Component("Countdown", {{"textSource", kScreens + "/Countdown"}, {"texts", Json::array({"3", "2", "1", "GO!"})}}));
    return {{"name", kScreens},
            {"components", Json::array({Component("UI.Canvas", {{"SortingOrder", 4},
                                                                {"ScaleWithScreenSize", true},
                                                                {"ReferenceResolution", Json::array({1920, 1080})},
                                                                {"MatchWidthOrHeight", 0.5}}),
                                        Component("UiRaceManager", {{"racePositionView", kScreens + "/Position"},
                                                                    {"lapNumberView", kScreens + "/Lap"},
                                                                    {"resultTableInfoPanelView", kScreens + "/ResultTable"},
                                                                    {"countdown", kScreens + "/Countdown"},
                                                                    {"animationCountdown", "Countdown"}})})},
            {"children", Json::array({position, lap, countdown, ResultTable()})}};
}

// A cutscene of one fade of the cutscene panel, from one colour to another over a second.
Json Fade(const char* name, Json from, Json to) {
    // The step is found by path, so this object must stay directly under the races root and its
    // child must keep the name "Fade". RaceManager refers to the two cutscenes by the names passed
    // in here.
    const std::string path = kRacesRoot + "/" + name;
    Json step = {{"name", "Fade"},
                 {"components", Json::array({Component("AnimatePanel", {{"Name", name},
                                                                        {"IsMainAction", true},
                                                                        {"StartColor", std::move(from)},
                                                                        {"EndColor", std::move(to)},
                                                                        {"TimeOut", 1},
                                                                        {"Speed", 60}})})}};
    return {{"name", name},
            {"components", Json::array({Component("CutsceneManager", {{"Scenes", Json::array({{{"Name", name},
                                                                                                {"Scenes", Json::array({path + "/Fade"})},
                                                                                                {"Time", 3},
                                                                                                {"EndMainAction", true}}})}})})},
            {"children", Json::array({step})}};
}

}  // namespace

Json StreetRaceMission(const CityPlan& plan) {
    // Stands in when the plan has no "HeroSpawn": the origin, facing east.
    Place hero{"HeroSpawn", {}, 90};
    for (const Place& p : plan.places)
        if (p.name == "HeroSpawn") hero = p;
    // On his pavement 30 m behind the spawn, clear of the other missions' marks.
    const double yaw = hero.yaw * 3.14159265358979323846 / 180.0;
    // Forward is (sin yaw, cos yaw) in x and z, and subtracting 30 times that steps backwards. A
    // yaw of 90 moves the mark 30 to the west, a yaw of 0 moves it 30 to the south; the height is
    // kept.
    const Vec start{hero.position.x - std::sin(yaw) * 30, hero.position.y, hero.position.z - std::cos(yaw) * 30};
    auto reward = [](int money) { return Json{{"MoneyReward", money}}; };
    // RaceNumber 0 matches the single entry in RaceManager's race list. The three rewards run from
    // the largest down, as many as the places MinPlaceForWin counts.
    return {{"Name", "StreetRace"},
            {"QwestTitle", "Street race"},
            {"ShowQwestCompletePanel", true},
            {"StartPosition", V(start)},
            {"Tasks", Json::array({{{"Name", "Race"},
                                    {"Kind", "RaceTask"},
                                    {"TaskText", "Win the race: two laps round the block"},
                                    {"RaceNumber", 0},
                                    {"MinPlaceForWin", 3},
                                    {"MarksType", "Race"},
                                    {"Rewards", Json::array({reward(1000), reward(600), reward(300)})}}})}};
}

// Returns two roots, the races and their screens. They are separate so that the interface has a
// canvas of its own, apart from the objects placed in the world.
Json RaceObjects(const CityPlan& plan) {
    Json races = {{"name", kRacesRoot},
                  {"components", Json::array({Component("RaceManager", {{"nextPointHighlighterPrefab", "Missions/RaceHighlighter"},
                                                                        {"garage", "Garage/Bay"},
                                                                        {"races", Json::array({kRace})},
                                                                        {"enterCutsceneManager", kRacesRoot + "/Enter Cutscene"},
                                                                        {"exitCutsceneManager", kRacesRoot + "/Exit Cutscene"}}),
                                              Component("QuestToRaceAdapter"), Component("RacePositionController")})},
                  // The screen goes dark while the hero is put on the grid, and clears again.
                  {"children", Json::array({StreetRace(BlockNorthOfSpawn(plan)), Fade("Enter Cutscene", Json::array({0, 0, 0, 0}), Json::array({0, 0, 0, 1})),
                                            Fade("Exit Cutscene", Json::array({0, 0, 0, 1}), Json::array({0, 0, 0, 0}))})}};
    return Json::array({races, RaceScreens()});
}

// The template's path must equal RaceManager's nextPointHighlighterPrefab. If the cylinder mesh is
// 2 units tall, the scale of 4 makes it 8, and lifting it by 4 puts its foot on the ground.
std::vector<TemplateFile> RaceTemplates() {
    // A tall thin column of light over the crossing, seen from down the street.
    Json column = {{"name", "Column"},
                   {"position", Json::array({0, 4, 0})},
                   {"scale", Json::array({1.5, 4, 1.5})},
                   {"components", Json::array({Component("MeshFilter", {{"Mesh", "Cylinder"}}),
                                               Component("MeshRenderer", {{"Materials", {"MissionPoint"}}})})}};
    return {{"Missions/RaceHighlighter", {{"name", "RaceHighlighter"}, {"children", Json::array({column})}}}};
}

AnimationFile RaceCountdownAnimation() {
    // Idle clears the text; the countdown ticks "3", "2", "1" a second apart and "GO!" at
    // its end, and holds it until the screens switch the countdown off.
    Json ticks = Json::array({{{"time", 0}, {"function", "ResetTicks"}}});
    // The first tick comes at 0.01, not 0, so that it falls after the reset and "3" isn't wiped at
    // once. The others follow at 1, 2 and 3 seconds, showing "2", "1" and "GO!".
    for (double t : {0.01, 1.0, 2.0, 3.0}) ticks.push_back({{"time", t}, {"function", "Tick"}});
    // One Bool drives both ways: set, it leaves Idle for the countdown; cleared, it goes back,
    // where the reset empties the text. Only Idle loops; a looping countdown would begin again at
    // "3" after 3.2 seconds.
    Json doc = {{"parameters", Json::array({{{"name", "StartCountdown"}, {"type", "Bool"}}})},
                {"clips", {{"Idle", {{"length", 1}, {"loop", true}, {"events", Json::array({{{"time", 0}, {"function", "ResetTicks"}}})}}},
                           {"Countdown", {{"length", 3.2}, {"events", ticks}}}}},
                {"layers", Json::array({{{"name", "Base Layer"},
                                         {"defaultState", "Idle"},
                                         {"states", Json::array({{{"name", "Idle"},
                                                                  {"clip", "Idle"},
                                                                  {"transitions", Json::array({{{"to", "Countdown"},
                                                                                                {"conditions", Json::array({{{"parameter", "StartCountdown"}, {"mode", "If"}}})}}})}},
                                                                 {{"name", "Countdown"},
                                                                  {"clip", "Countdown"},
                                                                  {"transitions", Json::array({{{"to", "Idle"},
                                                                                                {"conditions", Json::array({{{"parameter", "StartCountdown"}, {"mode", "IfNot"}}})}}})}}})}}})}};
    // The file's base name is the one the Animator's Controller field uses in RaceScreens.
    return {"Animation/RaceCountdown.json", doc};
}

}  // namespace citygen
