// Content files that try to break the reader: each is a log line and a default, never a crash,
// a hang or a lost scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/content/SceneLibrary.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/JsonText.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The defaults matter: they are what a refused value must leave behind.
struct Sturdy : Component {
    int Count = 3;
    float Speed = 1.5f;
    glm::vec3 Offset{0.f};
    std::string Label = "none";
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Count", &Sturdy::Count);
        v.Field("Speed", &Sturdy::Speed);
        v.Field("Offset", &Sturdy::Offset);
        v.Field("Label", &Sturdy::Label);
    }
};
ENGINE_REGISTER_COMPONENT(Sturdy, "Sturdy");

// Reserves the full length first, as n goes up to 100,000. n must not be negative: the cast to
// size_t would turn it into a huge size.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * size_t(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// An object whose children nest `depth` objects deep.
std::string NestedChildren(int depth) {
    // Openings and closings are repeated equally often, so the text is valid JSON and only its
    // depth can be refused. Each object adds two levels, its braces and its children array, on top
    // of two outer ones: 30 objects make 62 levels and 1,500 make 3,002.
    return R"({"objects":[)" + Repeat(R"({"name":"N","children":[)", depth) + Repeat("]}", depth) + "]}";
}

std::string NestedArray(int depth) { return Repeat("[", depth) + Repeat("]", depth); }

struct HostileContentTest : testing_support::WorldTest {};

// Files refused whole: the load fails cleanly with the reason, and the next load still works.
TEST_F(HostileContentTest, FilesBeyondTheLibraryOrTheStackAreRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // 1e400 is above the largest double, about 1.8e308. The nested texts are well formed, so the
    // depth limit has to stop them before a recursive reader uses up the stack.
    const Case cases[] = {
        {"a number beyond double range", R"({"objects":[],"n":1e400})", "number overflow"},
        {"children nested 1,500 deep", NestedChildren(1500), "nested deeper than 100 levels"},
        {"a field value nested 100,000 deep",
         R"({"objects":[{"name":"A","components":[{"type":"Sturdy","fields":{"Count":)" + NestedArray(100000) +
             "}}]}]}",
         "nested deeper than 100 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::WriteFile(contentDir, "Scenes/Hostile.json", c.text);
        LogCapture log;
        EXPECT_EQ(engine::SceneLibrary::Of(*world).LoadNow("Hostile"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Hostile.json: malformed JSON"));
        EXPECT_TRUE(log.Contains(c.logged));
    }
    // 62 levels stay under the limit of 100, and the load uses the same world that has just
    // refused three files.
    testing_support::WriteFile(contentDir, "Scenes/Fine.json", NestedChildren(30));
    EXPECT_NE(engine::SceneLibrary::Of(*world).LoadNow("Fine"), nullptr);
}

TEST_F(HostileContentTest, TemplateNestedTooDeepIsNotFound) {
    testing_support::WriteFile(contentDir, "Templates/Deep.json",
                               R"({"name":"Deep","components":[{"type":"Sturdy","fields":{"Label":)" +
                                   NestedArray(100000) + "}}]}");
    LogCapture log;
    EXPECT_EQ(engine::TemplateLibrary::Of(*world).Find("Deep"), nullptr);
    EXPECT_TRUE(log.Contains("Deep.json: malformed JSON: nested deeper than 100 levels"));
}

// Values refused one by one: each is logged with its object's place, the field keeps its
// default, and the rest of the scene loads.
TEST_F(HostileContentTest, WrongValuesKeepTheirDefaultsAndTheRestLoads) {
    // 1e300 and 1e39 are valid doubles but above the largest float, about 3.4e38, so the file
    // parses and the fields refuse them one by one.
    testing_support::WriteFile(contentDir, "Scenes/Odd.json", R"({"objects":[
      {"name":5,"components":[{"type":"Sturdy","fields":{"Count":7}}]},
      {"name":"Car","components":[
        {"type":"Transform","fields":{}},
        {"type":"Sturdy","fields":{"Speed":1e300,"Offset":[1e39,0,0],"Label":"kept","Count":4}}]},
      {"name":"Last"}]})");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Odd"), nullptr);

    // The object whose name was given as 5 goes by the fallback name "Object", and its component
    // still loads.
    SceneObject* unnamed = world->Find("Object");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->GetComponent<Sturdy>()->Count, 7);
    EXPECT_TRUE(log.Contains("Odd.json: Object: \"name\" must be a string, found an integer"));

    SceneObject* car = world->Find("Car");
    ASSERT_NE(car, nullptr);
    const Sturdy* s = car->GetComponent<Sturdy>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Speed, 1.5f);
    EXPECT_EQ(s->Offset, glm::vec3(0.f));
    // Label and Count follow the refused values in the same component, so a bad field does not
    // stop the ones after it.
    EXPECT_EQ(s->Label, "kept");
    EXPECT_EQ(s->Count, 4);
    EXPECT_TRUE(log.Contains("Odd.json: Car.Sturdy.Speed: number beyond float range"));
    EXPECT_TRUE(log.Contains("Odd.json: Car.Sturdy.Offset: expected numbers in float range"));
    EXPECT_TRUE(log.Contains("Odd.json: Car.Transform: every object has its transform"));

    EXPECT_NE(world->Find("Last"), nullptr);
}

TEST_F(HostileContentTest, ErrorLinesQuoteABoundedExcerpt) {
    // Builds a list of more than 100,000 characters that cannot be a three-number vector, so a
    // message quoting it whole would be enormous.
    std::string many = "[";
    for (int i = 0; i < 20000; ++i) many += std::to_string(i) + ",";
    many += "\"x\"]";
    testing_support::WriteFile(contentDir, "Scenes/Long.json",
                               R"({"objects":[{"name":"A","components":[{"type":"Sturdy","fields":{"Offset":)" + many +
                                   "}}]}]}");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Long"), nullptr);
    bool found = false;
    for (const LogLine& line : log.Lines()) {
        if (line.text.find("A.Sturdy.Offset") == std::string::npos) continue;
        found = true;
        EXPECT_LT(line.text.size(), 300u) << line.text.substr(0, 300);
    }
    // Without this the size check would pass even if no line named the field.
    EXPECT_TRUE(found);
}

TEST_F(HostileContentTest, BrokenAreaFileLeavesTheBuiltInAreas) {
    // Areas are read when a world is made, so the old world goes and the file is written before
    // the next one is built.
    world.reset();
    testing_support::WriteFile(contentDir, "Navigation/Areas.json", R"({"areas":[{"name":"Water","index":3,"cost":1e400}]})");
    LogCapture log;
    world = std::make_unique<World>();
    EXPECT_TRUE(log.Contains("Areas.json: malformed JSON"));
    EXPECT_EQ(NavMesh::GetAreaFromName("Water"), -1);
    // Refusing the file leaves the built-in table whole: Jump is still 2, and Water from the file
    // is unknown.
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);

    world.reset();
    // 1e300 fits a double, so this file parses and its entries are judged singly. The index of Mud
    // is 2^64 - 1, which a cast to a signed 64-bit integer would turn into -1; the message must
    // show it in full.
    testing_support::WriteFile(contentDir, "Navigation/Areas.json",
                               R"({"areas":[{"name":"Water","index":3,"cost":1e300},
                                            {"name":"Mud","index":18446744073709551615}]})");
    // Drops the first file's lines, so the checks below cannot be met by old messages.
    log.Clear();
    world = std::make_unique<World>();
    // A bad cost does not drop the area: Water keeps its name and index. Mud has no usable index
    // and is skipped.
    EXPECT_EQ(NavMesh::GetAreaFromName("Water"), 3);
    EXPECT_EQ(NavMesh::GetAreaFromName("Mud"), -1);
    EXPECT_TRUE(log.Contains("an area's cost must be a number of 1 or more"));
    EXPECT_TRUE(log.Contains("area index 18446744073709551615 is outside 3..15"));
}

TEST(JsonNestingDepthTest, BracketsInsideStringsDoNotCount) {
    // The escaped quote does not end the first string, while the escaped backslash in the second
    // leaves its closing quote in force. Outside the strings only the array and the object count,
    // giving 2.
    EXPECT_EQ(JsonNestingDepth(R"(["]]]\"[[[", {"a":"{{{\\"}])"), 2);
    // Four are open, but one past the limit of 2 is enough to refuse a text, so the answer is 3.
    EXPECT_EQ(JsonNestingDepth("[[[[", 2), 3);  // stops counting past the limit
    // Closing brackets without a partner do not take the depth below 0.
    EXPECT_EQ(JsonNestingDepth("]]]"), 0);
}

// A looping clip's events over a step that covers more passes than a double can count end
// after a bounded number of calls.
TEST(AnimationClipEventsTest, HugeStepsEndAfterBoundedPasses) {
    struct Case {
        const char* what;
        float length;
        double from, to;
    };
    // The first case covers about 1e20 passes. In the second, doubles near 1e17 are 16 apart, so
    // adding 1 to a pass number would leave it unchanged and a plain loop would never end. The
    // third has no last pass at all.
    const Case cases[] = {
        {"a clip of length 1e-20 over a second", 1e-20f, 0.0, 1.0},
        {"a step far beyond 2^53 passes", 1.f, 1e17, 1e30},
        {"an endless step", 1.f, 0.0, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationClip clip;
        clip.length = c.length;
        clip.loop = true;
        // One event at time 0 falls due once per pass, so the calls counted below measure the
        // passes made.
        clip.events = {{0.f, "Step"}};
        int calls = 0;
        clip.ForEachEventIn(c.from, c.to, true, [&](const AnimationEvent&) { ++calls; });
        EXPECT_LE(calls, 65);
    }
}

}  // namespace
