// The benchmark scene: a camera over a floor where the creation test drops its crates, the
// progress bar and its per cent, the slow device's panel, the tests and the loading screen.

#include "citygen/interface/CityBenchmark.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {


// Returns only the canvas component, not an object; BenchmarkScene places it on "Benchmark". Sizes
// below are in units of the 1920 by 1080 reference, and 0.5 weighs width and height equally when
// the screen has another shape.
Json Canvas() {
    return Component("UI.Canvas", {{"ScaleWithScreenSize", true}, {"ReferenceResolution", Json::array({1920, 1080})}, {"MatchWidthOrHeight", 0.5}});
}

// A slider used purely as a display: it runs from 0 to 1 and is not interactable, so the player
// cannot drag it. FillRect is a full scene path, so the bar has to stay a child of "Benchmark"
// under the name "Bar".
Json ProgressBar() {
    Json fill = Element("Fill", Json::array({Backdrop(Json::array({0.2, 0.5, 0.9, 1}))}));
    // Component 1 is the backdrop, after the layout that Element adds.
    fill["components"][1]["fields"]["CatchesPointers"] = false;
    Json bar = Element("Bar",
                       Json::array({Backdrop(Json::array({0.2, 0.2, 0.25, 1})),
                                    Component("UI.Slider", {{"MinValue", 0}, {"MaxValue", 1}, {"Interactable", false}, {"FillRect", "Benchmark/Bar/Fill"}})}),
                       kCentre, Json::array({700, 28}), Json::array({0, -40}));
    bar["children"] = Json::array({fill});
    return bar;
}

// Shown in place of going straight on when the device is slow. Its two buttons reach the
// PerformanceDetecting component on "Benchmark" by object, component and method name, so a rename
// there has to be repeated in these strings.
Json SlowDevicePanel() {
    Json panel = Element("Result", Json::array({Backdrop(Json::array({0.05, 0.06, 0.12, 0.97}))}));
    // Hidden at the start; PerformanceDetecting holds its path as ResultPanel.
    panel["active"] = false;
    panel["children"] = Json::array({Label("Title", "YOUR DEVICE IS SLOW", Json::array({0, 200}), 64),
                                     Label("Text", "The city will play at its lowest quality.", Json::array({0, 100}), 32),
                                     ClickingButton("PlayAnyway", "PLAY ANYWAY", Json::array({0, -40}),
                                                    ClickCall("Benchmark", "PerformanceDetecting", "PlayAnyway")),
                                     ClickingButton("Bonus", "BONUS GAME", Json::array({0, -160}),
                                                    ClickCall("Benchmark", "PerformanceDetecting", "PlayBonusGame"))});
    // Child 1 is the sentence under the title and component 0 its layout; the label is widened to
    // give the long line room. Reordering the children would widen the wrong one.
    panel["children"][1]["components"][0]["fields"]["SizeDelta"] = Json::array({1200, 60});
    return panel;
}

// The tests: the frame rate alone first, then the crates and the processor side by side.
Json Tests() {
    // `spots` collects the child objects and `points` their scene paths, filled in the same loop
    // so that they stay in step.
    Json spots = Json::array();
    Json points = Json::array();
    // Places the spots 2 apart at x -3, -1, 1 and 3, centred on the camera's x, 4 above the floor
    // and well inside its edges.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Spot" + std::to_string(i);
        spots.push_back({{"name", name}, {"position", Json::array({-3 + 2 * i, 4, 6})}});
        points.push_back("Tests/Objects/" + name);
    }
    // The crate is named by template path, which BenchmarkTemplates has to supply. The points are
    // its own children, addressed from the scene's root.
    Json objects = {{"name", "Objects"},
                    {"components", Json::array({Component("InstantiateTest", {{"DetectingTime", 2},
                                                                              {"Result", 100},
                                                                              {"InstantiateObjects", Json::array({"Shell/BenchmarkCrate"})},
                                                                              {"InstantiatePoints", points},
                                                                              {"MaxObjectOnScene", 60},
                                                                              {"InstantiateObjectsCount", 200}})})},
                    {"children", spots}};
    // The names of the group and its three children form the paths that BenchmarkScene lists in
    // its test groups. Each test is given the same detecting time of 2.
    return Group("Tests", Json::array({{{"name", "Frames"}, {"components", Json::array({Component("FpsTest", {{"DetectingTime", 2}, {"MaxFps", 58}})})}},
                                       objects,
                                       {{"name", "Processor"}, {"components", Json::array({Component("CPUTest", {{"DetectingTime", 2}, {"count", 100}})})}}}));
}

}  // namespace

// Returns the whole scene as one object whose "objects" array holds the roots. References between
// them are by name path, so the root names matter as much as their contents.
Json BenchmarkScene() {
    // Looks down by 15 degrees from a height of 3. Over the 10 units to the spots' depth the
    // view's centre drops about 2.7, so it meets the area just above the floor where the crates
    // land.
    Json camera = {{"name", "Camera"},
                   {"tag", "MainCamera"},
                   {"position", Json::array({0, 3, -4})},
                   {"rotation", Json::array({15, 0, 0})},
                   {"components", Json::array({Component("Camera", {{"ClearFlags", "SolidColor"}, {"BackgroundColor", Json::array({0.08, 0.1, 0.18, 1})}})})}};
    Json sun = {{"name", "Sun"}, {"rotation", Json::array({50, -30, 0})}, {"components", Json::array({Component("Light", {{"Type", "Directional"}})})}};
    // The centre at -0.1 with a thickness of 0.2 puts the top surface at y 0. It reaches from -10
    // to 10 in x and from -2 to 18 in z.
    Json floor = {{"name", "Floor"}, {"scale", Json::array({20, 0.2, 20})}, {"position", Json::array({0, -0.1, 8})}, {"components", Cube("Concrete")}};
    // The collider is added to the cube's components so that the falling crates have something to
    // land on.
    floor["components"].push_back(Component("BoxCollider"));
    // The order of the groups is the order of the checks; tests listed in the same group share a
    // turn.
    Json groups = Json::array({{{"Name", "Frames"}, {"PerformanceTests", Json::array({"Tests/Frames"})}},
                               {{"Name", "Objects and processor"}, {"PerformanceTests", Json::array({"Tests/Objects", "Tests/Processor"})}}});
    // The component's references name this object's own children, "Result", "Bar" and "Percent",
    // and the root "Loading"; the children's names have to match them.
    Json benchmark = {{"name", "Benchmark"},
                      {"components", Json::array({Canvas(), Component("PerformanceDetecting", {{"TestGroups", groups},
                                                                                               {"ResultPanel", "Benchmark/Result"},
                                                                                               {"sceneLoader", "Loading"},
                                                                                               {"ProgressBar", "Benchmark/Bar"},
                                                                                               {"ProgressText", "Benchmark/Percent"}})})},
                      {"children", Json::array({Label("Title", "CHECKING YOUR DEVICE", Json::array({0, 80}), 56), ProgressBar(),
                                                Label("Percent", "0%", Json::array({0, -100}), 32), SlowDevicePanel()})}};
    // Loads the city behind the benchmark and holds it until the benchmark lets it go.
    Json loading = {{"name", "Loading"}, {"components", Json::array({Component("SceneLoader", {{"sceneName", "Game"}, {"isGamePlay", false}})})}};
    return {{"objects", Json::array({camera, sun, floor, Tests(), benchmark, loading})}};
}

// The crate has a collider and a body of mass 5, so it falls and collides when it is copied into
// the scene.
std::vector<TemplateFile> BenchmarkTemplates() {
    Json crate = {{"name", "BenchmarkCrate"},
                  {"scale", Json::array({0.6, 0.6, 0.6})},
                  {"components", Json::array({Component("BoxCollider"), Component("Body", {{"Mass", 5}})})}};
    // Cube returns a list of components, so they are appended one by one; pushing the list itself
    // would nest an array among the components.
    for (const Json& c : Cube("Wood")) crate["components"].push_back(c);
    // The same path as in InstantiateObjects of the creation test.
    return {{"Shell/BenchmarkCrate", crate}};
}

}  // namespace citygen
