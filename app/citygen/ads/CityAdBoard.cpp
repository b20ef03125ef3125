/*
 * Builds the billboard as one scene object with a trigger box, a frame, a face and a world-space
 * canvas of three texts, and separately the list of ads as plain JSON. AdBoard works out its
 * position from the hero's start and hands its parts to the NativeAdBoard component by scene path,
 * so child names and paths have to agree. The two functions share no data.
 */
#include "citygen/ads/CityAdBoard.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// On the facade of the building behind the start, a few steps ahead of the hero: the board
// stands on the middle of the pavement, its area covering it from the wall to the kerb, and the
// billboard hangs on the wall above.
constexpr double kAhead = 7.0;
// Distance in z from the board's root to the wall. The parts subtract growing amounts from it to
// stack towards the street: the frame fills 2.0 to 2.1, the face 1.9 to 2.0, and the texts sit at
// 1.89, just clear of the face.
constexpr double kToWall = 2.15;
// Height of the centre, not of the lower edge: the frame, 2.6 high, runs from 2.1 to 4.7.
constexpr double kBoardHeight = 3.4;

// Makes one empty, centred text line; position and colour are moved into the result.
Json Text(const char* name, int size, Json at, Json colour) {
    Json t = Element(name,
                     Json::array({Component("UI.Text", {{"Text", ""}, {"FontSize", size}, {"Alignment", "MiddleCenter"}, {"Color", std::move(colour)}})}),
                     Json::array({0.5, 0.5, 0.5, 0.5}), Json::array({380, 60}), std::move(at));
    // Index 1 is the UI.Text passed in, since Element puts its layout component first. A component
    // inserted before it would shift this index and the one used for the headline.
    t["components"][1]["fields"]["CatchesPointers"] = false;
    return t;
}

}  // namespace

Json AdBoard(const Place& spawn) {
    // Only x is shifted, so the board keeps the height and depth of the start: a start at x 10
    // puts it at x 17.
    const Vec at{spawn.position.x + kAhead, spawn.position.y, spawn.position.z};
    Json frame = {{"name", "Frame"},
                  {"position", Json::array({0, kBoardHeight, kToWall - 0.1})},
                  {"scale", Json::array({4.4, 2.6, 0.1})},
                  {"components", Cube("Concrete")}};
    // The face is 0.4 smaller than the frame both ways, which leaves a border of 0.2 on each side.
    Json face = {{"name", "Face"},
                 {"position", Json::array({0, kBoardHeight, kToWall - 0.2})},
                 {"scale", Json::array({4, 2.2, 0.1})},
                 {"components", Cube("Plaster")}};
    // Laid out at 100 units a metre, just in front of the face.
    Json texts = Element("Texts", Json::array({Component("UI.Canvas", {{"RenderMode", "WorldSpace"}})}), Json::array({0.5, 0.5, 0.5, 0.5}),
                         Json::array({400, 220}));
    texts["position"] = Json::array({0, kBoardHeight, kToWall - 0.26});
    // At this scale the 400 by 220 canvas becomes 4 by 2.2, exactly the size of the face; resize
    // the two together.
    texts["scale"] = Json::array({0.01, 0.01, 0.01});
    const Json dark = Json::array({0.08, 0.08, 0.1, 1});
    texts["children"] = Json::array({Text("Headline", 30, Json::array({0, 55}), dark), Text("Body", 20, Json::array({0, 0}), dark),
                                     Text("CallToAction", 22, Json::array({0, -60}), Json::array({1, 1, 1, 1}))});
    // Relies on the headline being the first child. The other two texts stay empty.
    texts["children"][0]["components"][1]["fields"]["Text"] = "ADVERTISE HERE";
    // The paths start at the scene's root, so the board has to be a root object named "Ad Board".
    const std::string root = "Ad Board/";
    // The trigger's centre is at 1.5 with a height of 3, so it starts at the board's ground level;
    // along x it reaches 3 to either side.
    return {{"name", "Ad Board"},
            {"position", V(at)},
            {"components", Json::array({Component("BoxCollider", {{"IsTrigger", true},
                                                                  {"Center", Json::array({0, 1.5, 0})},
                                                                  {"Size", Json::array({6, 3, 3.6})}}),
                                        Component("NativeAdBoard", {{"Headline", root + "Texts/Headline"},
                                                                    {"Body", root + "Texts/Body"},
                                                                    {"CallToAction", root + "Texts/CallToAction"},
                                                                    {"Face", root + "Face"},
                                                                    {"Texts", root + "Texts"}}),
                                        Component("NativeAdExitHandler")})},
            {"children", Json::array({frame, face, texts})}};
}

Json HouseAdCatalogue() {
    // The advertiser is the same for each ad, so only the texts and the colour are passed.
    auto ad = [](const char* headline, const char* body, const char* action, Json colour) {
        return Json{{"headline", headline}, {"body", body}, {"callToAction", action}, {"advertiser", "City"}, {"colour", std::move(colour)}};
    };
    return {{"ads", Json::array({ad("THE GARAGE IS OPEN", "Keep the cars you take and tune them", "FIND IT", Json::array({0.95, 0.6, 0.2, 1})),
                                 ad("DAILY BONUS", "Come back every day for a bigger reward", "CLAIM", Json::array({0.35, 0.75, 0.4, 1})),
                                 ad("NEW OUTFITS", "Dress the hero in the store", "SHOP", Json::array({0.4, 0.6, 0.95, 1})),
                                 ad("TAKE THE TANK", "Parked on the plaza across the street", "GO", Json::array({0.85, 0.4, 0.4, 1}))})}};
}

}  // namespace citygen
