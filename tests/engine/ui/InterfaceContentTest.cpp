/*
 * Loads scenes and templates written as JSON and checks that the calls they declare on buttons and
 * sliders reach component methods. Each test writes its content under the content directory, loads
 * it, then drives the interface by touch, by a value change or by a direct click. A Scoreboard in
 * the content records which methods ran and with what value, while a LogCapture, created before
 * the step it watches, holds the messages about calls that could not be made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/SceneLibrary.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A component with methods that content files can bind to.
struct Scoreboard : Component {
    int pauses = 0;
    int resumes = 0;
    std::vector<float> levels;
    void Pause() { ++pauses; }
    void Resume() { ++resumes; }
    void Level(float value) { levels.push_back(value); }
    template <class V>
    static void DescribeFields(V& v) {
        // The strings are what a content file writes under "Method" to name the function beside
        // them.
        v.Method("Pause", &Scoreboard::Pause);
        v.Method("Resume", &Scoreboard::Resume);
        v.Method("Level", &Scoreboard::Level);
    }
};
// Content refers to the component by this string, as its "type" and in a call's "Component" field,
// not by the C++ name.
ENGINE_REGISTER_COMPONENT(Scoreboard, "InterfaceTestScoreboard");

struct InterfaceContentTest : testing_support::WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        // Kept before the next line overwrites the device settings, which all tests in the process
        // share.
        saved = Device();
        Device() = DeviceInfo{};
    }
    void TearDown() override {
        // The world goes first, while the test's own device settings still stand; the shared ones
        // come back after it.
        WorldTest::TearDown();
        Device() = saved;
    }
    DeviceInfo saved;
};

// "#hub" finds a target by its id and "Hub" by its name; "Component" says which component has the
// method. The slider's three calls cover a value handed to Level, Level called without one, and a
// value offered to Resume, which takes none.
constexpr const char* kHud = R"({"objects":[
  {"name":"Hub","id":"hub","components":[{"type":"InterfaceTestScoreboard"}]},
  {"name":"UI","components":[{"type":"UI.Canvas","fields":{"SortingOrder":2}}],"children":[
    {"name":"Pause","id":"pause","components":[
       {"type":"UI.RectLayout","fields":{"AnchorMin":[1,1],"AnchorMax":[1,1],"Pivot":[1,1],
                                         "SizeDelta":[120,120],"AnchoredPosition":[-20,-20]}},
       {"type":"UI.Image","fields":{"Color":[1,1,1,0.5]}},
       {"type":"UI.Button","fields":{"OnClick":[
          {"Target":"#hub","Method":"Pause"},
          {"Target":"Hub","Component":"InterfaceTestScoreboard","Method":"Resume"},
          {"Target":"#hub","Method":"NoSuchMethod"}]}}]},
    {"name":"Health","components":[
       {"type":"UI.RectLayout","fields":{"SizeDelta":[300,30]}},
       {"type":"UI.Slider","fields":{"MaxValue":200,"Value":150,"FillRect":"#fill","OnValueChanged":[
          {"Target":"#hub","Method":"Level","Dynamic":true},
          {"Target":"#hub","Method":"Level"},
          {"Target":"#hub","Method":"Resume","Dynamic":true}]}}],
     "children":[{"name":"Fill","id":"fill","components":[{"type":"UI.RectLayout"}]}]},
    {"name":"Score","components":[{"type":"UI.RectLayout"},
       {"type":"UI.Text","fields":{"Text":"0","FontSize":32,"Alignment":"MiddleRight","CatchesPointers":false}}]}
  ]}]})";

TEST_F(InterfaceContentTest, ButtonsCallDeclaredMethodsFromTheirContentFile) {
    testing_support::WriteFile(contentDir, "Scenes/Hud.json", kHud);
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Hud"), nullptr);
    // The undeclared method name is no error at load. It is reported below, once the button makes
    // the call.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    auto* board = world->Find("Hub")->GetComponent<Scoreboard>();
    // The pause button sits 20 pixels in from the top-right corner of a 1920 x 1080 screen.
    auto& input = InputSystem::Of(*world);
    // The button spans x 1780..1900 and y 940..1060, so this is its centre: 1920 - 20 - 60 = 1840
    // and 1080 - 20 - 60 = 1000.
    input.BeginTouch(0, {1840, 1000});
    world->Frame(0.02f);
    input.EndTouch(0);
    world->Frame(0.02f);
    EXPECT_EQ(board->pauses, 1);
    EXPECT_EQ(board->resumes, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"NoSuchMethod\""));

    auto* slider = world->Find("UI/Health")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 150.f);
    // 150 of 200 is three quarters, so the right anchor of the fill stands at 0.75.
    EXPECT_FLOAT_EQ(slider->FillRect->AnchorMax().x, 0.75f);
    // A slider's change hands its value to a dynamic call; a plain call of a method that takes
    // a value is no call (logged); a dynamic call of a method taking nothing is made.
    board->levels.clear();
    // The button's click has already raised this count, so only the difference shows what the
    // slider did.
    const int resumesBefore = board->resumes;
    LogCapture changes;
    slider->SetValue(40.f);
    // Exactly one entry: the dynamic call delivered 40, and the plain call of Level added nothing.
    EXPECT_EQ(board->levels, std::vector<float>{40.f});
    EXPECT_EQ(board->resumes, resumesBefore + 1);
    EXPECT_TRUE(changes.Contains(LogLevel::Error, "\"Level\""));
    auto* score = world->Find("UI/Score")->GetComponent<Text>();
    EXPECT_EQ(score->GetText(), "0");
    EXPECT_EQ(score->FontSize, 32);
    EXPECT_EQ(score->Alignment, BoxAnchor::MiddleRight);
    EXPECT_EQ(world->Find("UI")->GetComponent<Canvas>()->SortingOrder, 2);
}

TEST_F(InterfaceContentTest, TemplateCopiesCallTheirOwnTargets) {
    testing_support::WriteFile(contentDir, "Templates/Dialog.json", R"({"name":"Dialog","components":[
        {"type":"InterfaceTestScoreboard"}],"children":[
        {"name":"Ok","components":[{"type":"UI.RectLayout"},{"type":"UI.Image"},
           {"type":"UI.Button","fields":{"OnClick":[{"Target":"Dialog","Method":"Pause"}]}}]}]})");
    SceneObject* tpl = engine::TemplateLibrary::Of(*world).Find("Dialog");
    ASSERT_NE(tpl, nullptr);
    SceneObject& a = world->Instantiate(*tpl);
    SceneObject& b = world->Instantiate(*tpl);
    b.GetTransform().FindChild("Ok")->Owner().GetComponent<Button>()->Click();
    // Both copies have a root made from "Dialog", yet the call declared by that name stays inside
    // the copy whose button was clicked.
    EXPECT_EQ(a.GetComponent<Scoreboard>()->pauses, 0);
    EXPECT_EQ(b.GetComponent<Scoreboard>()->pauses, 1);
}

TEST_F(InterfaceContentTest, MalformedCallsAreLoggedWithTheirPlace) {
    testing_support::WriteFile(contentDir, "Scenes/Bad.json", R"({"objects":[
      {"name":"B","components":[{"type":"UI.Button","fields":{"OnClick":[{"Target":"#ghost","Method":"Go"}, 7]}}]}]})");
    LogCapture log;
    // A bad call does not stop the scene from loading; the object and its button still exist.
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("no object \"#ghost\""));
    // The place reads as object, component type, field and zero-based index: the bare number 7 is
    // the second entry, hence [1].
    EXPECT_TRUE(log.Contains("B.UI.Button.OnClick[1]"));
    auto* button = world->Find("B")->GetComponent<Button>();
    button->Click();  // both calls lack a target: logged, nothing else happens
    EXPECT_TRUE(log.Contains("target object is gone"));
}

}  // namespace
