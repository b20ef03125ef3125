/*
 * Drives the interface controls with simulated pointers, keys and typed text, and checks their
 * values, their events and what they show. A test places elements at canvas positions, adds a
 * control, listens to its event and collects what it hears, so both a missing and a repeated
 * notification fail. Typed text, key presses and the wheel are queued on the input and take effect
 * when a frame is run. Several tests let a listener destroy the control that is calling it; there
 * the checks use only references that notice the loss, never the freed control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/ComponentType.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class ControlsTest : public ui_test::InterfaceTest {
protected:
    // Three toggles in a row under `row`, all in one group on `row`.
    std::vector<Toggle*> GroupedToggles(SceneObject& row, const std::string& name) {
        auto* group = row.AddComponent<ToggleGroup>();
        std::vector<Toggle*> toggles;
        for (int i = 0; i < 3; ++i) {
            // The centres are at x 300, 500 and 700, which is where the tests tap.
            auto* t = Element(name + std::to_string(i), {300.f + 200.f * float(i), 500}, {100, 100}, &row)
                          .AddComponent<Toggle>();
            // A toggle starts on, so each one that joins switches off the one before it.
            t->SetGroup(group);
            toggles.push_back(t);
        }
        return toggles;
    }
};

// Destroys its object at once when asked.
struct SelfDestroyer : Component {
    // Static, because the object is already destroyed when the count is checked. A test that uses
    // it has to set it back to 0.
    static inline int counted = 0;
    void DestroyNow() { Owner().GetWorld().DestroyImmediate(&Owner()); }
    void Count() { ++counted; }
    template <class V>
    static void DescribeFields(V& v) {
        // Content calls look methods up by these names, so the names must match the ones passed to
        // AddCall.
        v.Method("DestroyNow", &SelfDestroyer::DestroyNow);
        v.Method("Count", &SelfDestroyer::Count);
    }
};
ENGINE_REGISTER_COMPONENT(SelfDestroyer, "ControlsTestSelfDestroyer");

TEST_F(ControlsTest, ButtonClicksByPointerAndByCodeWhileInteractable) {
    SceneObject& o = Element("Play", {500, 500}, {200, 80});
    auto* button = o.AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    Tap({500, 500});
    button->Click();
    EXPECT_EQ(clicks, 2);

    // Switching the button off blocks both the pointer and Click, so the count stays at 2.
    button->Interactable = false;
    Tap({500, 500});
    button->Click();
    EXPECT_EQ(clicks, 2);
    button->OnClick().Invoke();  // the event itself runs regardless
    EXPECT_EQ(clicks, 3);

    button->Interactable = true;
    // The group sits on the canvas, above the button. The button's own flag is on again, yet the
    // group still blocks it.
    canvas->Owner().AddComponent<CanvasGroup>()->Interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(ControlsTest, ButtonIsPressedWhileHeld) {
    auto* button = Element("Fire", {500, 500}, {200, 80}).AddComponent<Button>();
    Down(0, {500, 500});
    EXPECT_TRUE(button->IsPressed());
    Up(0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ControlsTest, ListenersAddedWithAnOwnerGoWithIt) {
    auto* button = Element("Play", {500, 500}, {200, 80}).AddComponent<Button>();
    SceneObject& listener = world->CreateObject("Listener");
    int clicks = 0;
    button->OnClick().AddListener(&listener, [&] { ++clicks; });
    world->Destroy(&listener);
    // Destroy is followed by a frame so that the listener's object is really gone before the
    // click.
    Frame();
    button->Click();
    EXPECT_EQ(clicks, 0);
}

// A click that destroys its own button at once (by a content call, or by a code listener)
// ends that click: nothing after it runs and nothing freed is touched.
TEST_F(ControlsTest, AClickMayDestroyItsButtonAtOnce) {
    // The first pass destroys through a content call, the second through a code listener.
    for (bool byCall : {true, false}) {
        SceneObject& o = Element("Close", {500, 500}, {200, 80});
        auto* button = o.AddComponent<Button>();
        auto* closer = o.AddComponent<SelfDestroyer>();
        int later = 0;
        if (byCall) button->OnClick().AddCall(&o, "ControlsTestSelfDestroyer", "DestroyNow");
        else button->OnClick().AddListener([closer] { closer->DestroyNow(); });
        button->OnClick().AddCall(&o, "ControlsTestSelfDestroyer", "Count");
        button->OnClick().AddListener([&] { ++later; });
        button->Click();
        EXPECT_EQ(later, 0) << byCall;
        // When the first content call destroys the button, the Count call behind it never runs.
        // When a listener does it, Count has already run once, since content calls go first. The
        // last listener is not reached either way.
        EXPECT_EQ(SelfDestroyer::counted, byCall ? 0 : 1) << "the content's calls come before the code's listeners";
        SelfDestroyer::counted = 0;
    }
}

TEST_F(ControlsTest, SliderFollowsThePointerAndClampsItsValue) {
    SceneObject& o = Element("Volume", {500, 500}, {400, 40});  // x 300..700
    auto* slider = o.AddComponent<Slider>();
    slider->MaxValue = 100.f;
    slider->WholeNumbers = true;
    SceneObject& fill = world->CreateObject("Fill");
    fill.GetTransform().SetParent(&o.GetTransform(), false);
    slider->FillRect = fill.AddComponent<RectLayout>();
    std::vector<float> changes;
    slider->OnValueChanged().AddListener([&](float v) { changes.push_back(v); });

    // (401 - 300) / 400 is 0.2525, which on a scale to 100 gives 25.25 and rounds to the whole
    // number 25.
    Down(0, {401, 500});  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->Value(), 25.f);
    Move(0, {900, 500});  // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 100.f);
    Up(0);
    EXPECT_EQ(changes, (std::vector<float>{25.f, 100.f}));
    // The fill is stretched by its right anchor, which follows the normalized value: 1 at the
    // maximum, and 0.4 for a value of 40.
    EXPECT_FLOAT_EQ(slider->FillRect->AnchorMax().x, 1.f);

    // 40.4 is rounded to 40 as well, but no listener is told.
    slider->SetValueWithoutNotify(40.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 40.f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);
    EXPECT_FLOAT_EQ(slider->FillRect->AnchorMax().x, 0.4f);
    slider->SetValue(-5.f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.f);
    // Two changes came from the pointer and one from SetValue(-5), which was clamped to 0. The
    // silent change added none.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ControlsTest, TogglesFlipAndGroupsKeepOneOn) {
    SceneObject& groupObject = Element("Modes", {500, 500}, {600, 100});
    std::vector<Toggle*> toggles = GroupedToggles(groupObject, "Mode");
    auto* group = groupObject.GetComponent<ToggleGroup>();
    // All start on; joining the group left only the last one on.
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    std::vector<bool> firstChanges;
    toggles[0]->OnValueChanged().AddListener([&](bool on) { firstChanges.push_back(on); });

    Tap({300, 500});
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[2]->IsOn());
    Tap({300, 500});  // the last one on stays on
    EXPECT_TRUE(toggles[0]->IsOn());
    // With this allowed, the same tap that was refused just before now leaves the group with none
    // on.
    group->AllowSwitchOff = true;
    Tap({300, 500});
    EXPECT_FALSE(group->AnyTogglesOn());
    // Only real changes are reported: on with the first tap and off with the third. The refused
    // tap in between is not heard.
    EXPECT_EQ(firstChanges, (std::vector<bool>{true, false}));

    auto* single = Element("Sound", {1500, 500}, {100, 100}).AddComponent<Toggle>();
    SceneObject& check = Element("Check", {1500, 500}, {50, 50}, &single->Owner());
    // The checkmark's image is switched on and off with the toggle, whether the change comes from
    // code or from a tap.
    single->Checkmark = check.GetComponent<Image>();
    single->SetIsOn(false);
    EXPECT_FALSE(check.GetComponent<Image>()->Enabled());
    Tap({1500, 500});
    EXPECT_TRUE(single->IsOn());
    EXPECT_TRUE(check.GetComponent<Image>()->Enabled());
}

// A toggle's listener may destroy the whole group, toggles and all, at once: the switch that
// set it off ends there.
TEST_F(ControlsTest, AToggleListenerMayDestroyItsGroupAtOnce) {
    for (bool allOff : {false, true}) {
        SceneObject& tabs = Element("Tabs", {500, 500}, {600, 100});
        std::vector<Toggle*> toggles = GroupedToggles(tabs, "Tab");
        auto* group = tabs.GetComponent<ToggleGroup>();
        // The first toggle has to be on before the listeners are added, so that both ways of
        // switching below turn it off and set off the destruction.
        toggles[0]->SetIsOn(true);
        // Turns false once the object is destroyed, so it can be tested when the plain pointers no
        // longer may.
        const Ref<SceneObject> tabsRef(&tabs);
        int heard = 0;
        toggles[0]->OnValueChanged().AddListener([&](bool on) {
            if (!on) world->DestroyImmediate(&tabs);
        });
        for (Toggle* t : {toggles[1], toggles[2]}) t->OnValueChanged().AddListener([&](bool) { ++heard; });
        if (allOff) group->SetAllTogglesOff();
        else toggles[1]->SetIsOn(true);
        EXPECT_FALSE(tabsRef) << allOff;
        // Switching the second toggle on turns the first one off, whose listener destroys the
        // group. The second must then not go on to report its own change.
        EXPECT_EQ(heard, 0) << allOff;
    }
}

TEST_F(ControlsTest, InputFieldTypesWhileFocused) {
    SceneObject& o = Element("Code", {500, 500}, {300, 60});
    auto* field = o.AddComponent<InputField>();
    SceneObject& label = Element("Label", {500, 500}, {300, 60}, &o);
    // The label covers the whole field. If its image or text caught pointers, the taps would be
    // aimed at the label.
    label.GetComponent<Image>()->CatchesPointers = false;
    auto* text = label.AddComponent<Text>();
    text->CatchesPointers = false;
    field->TextComponent = text;
    field->ContentType = InputContentType::IntegerNumber;
    field->CharacterLimit = 4;
    std::vector<std::string> ended;
    field->OnEndEdit().AddListener([&](std::string s) { ended.push_back(s); });

    input->TypeText("99");
    Frame();
    EXPECT_EQ(field->GetText(), "");  // not focused yet

    Tap({500, 500});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(events->CurrentSelected(), &o);
    input->TypeText("12a345");
    Frame();
    // The letter is dropped because only whole numbers are allowed, and the limit of 4 cuts the
    // remaining 12345 to 1234.
    EXPECT_EQ(field->GetText(), "1234");
    EXPECT_EQ(text->GetText(), "1234");
    // Each backspace character in the typed text removes one character from the end.
    input->TypeText("\b\b");
    Frame();
    EXPECT_EQ(field->GetText(), "12");
    input->PressKey(KeyCode::Return);
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));

    // The field still holds "12", and the new kind allows letters. The value becomes "12ab", while
    // the label shows one star for each of its four characters.
    field->ContentType = InputContentType::Password;
    Tap({500, 500});
    input->TypeText("ab");
    Frame();
    EXPECT_EQ(text->GetText(), "****");
    Tap({1500, 900});  // pressing elsewhere ends editing
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"12", "12ab"}));
}

// A text field's listeners may destroy its object at once, while it is typing or ending an edit.
TEST_F(ControlsTest, AFieldListenerMayDestroyItsFieldAtOnce) {
    // The listener destroys the field in the middle of typing, on the Return key, or on a newline
    // inside the typed text.
    enum class By { Changing, EndingByEnter, EndingByNewline };
    for (By by : {By::Changing, By::EndingByEnter, By::EndingByNewline}) {
        SceneObject& o = Element("Name", {500, 500}, {300, 60});
        auto* field = o.AddComponent<InputField>();
        const Ref<SceneObject> ref(&o);
        auto destroy = [&] { world->DestroyImmediate(&o); };
        if (by == By::Changing) field->OnValueChanged().AddListener([&](std::string) { destroy(); });
        else field->OnEndEdit().AddListener([&](std::string) { destroy(); });
        Tap({500, 500});
        ASSERT_TRUE(field->IsFocused());
        if (by == By::EndingByEnter) input->PressKey(KeyCode::Return);
        // In each case there may be input left when the field goes: the Return comes in the same
        // frame as "ab", and a "b" stands behind the newline. The rest must not be written into a
        // destroyed field.
        input->TypeText(by == By::EndingByNewline ? "a\nb" : "ab");
        Frame();
        EXPECT_FALSE(ref) << int(by);
        // The event system must let go of the selected object along with the field.
        EXPECT_EQ(events->CurrentSelected(), nullptr) << int(by);
        // Another frame shows that nothing still tries to update the field that is gone.
        Frame();
    }
}

TEST_F(ControlsTest, DropdownChoosesAndShowsItsList) {
    SceneObject& o = Element("Quality", {500, 500}, {300, 60});
    auto* dropdown = o.AddComponent<Dropdown>();
    auto* caption = Element("Caption", {500, 500}, {300, 60}, &o).AddComponent<Text>();
    SceneObject& list = Element("List", {500, 300}, {300, 300}, &o);
    dropdown->CaptionText = caption;
    dropdown->ListTemplate = &list;
    dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
    // The first option is chosen as soon as there are options, so the caption shows it without a
    // pick.
    EXPECT_EQ(caption->GetText(), "Low");
    std::vector<int32_t> picks;
    dropdown->OnValueChanged().AddListener([&](int32_t i) { picks.push_back(i); });

    Tap({500, 500});
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(list.ActiveSelf());
    // Index 7 is past the end and becomes 2, the last option. Choosing also closes the open list.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "High");
    EXPECT_FALSE(list.ActiveSelf());
    // The value is already 2, so no second pick is reported.
    dropdown->SetValue(2);
    EXPECT_EQ(picks, (std::vector<int32_t>{2}));
    dropdown->ClearOptions();
    EXPECT_EQ(caption->GetText(), "");
}

class ScrollTest : public ui_test::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // A 200 x 200 viewport at x 400..600, y 400..600 with 600-high content, top-aligned.
        SceneObject& view = Element("View", {500, 500}, {200, 200});
        scroll = view.AddComponent<ScrollContent>();
        // Sideways movement, overshoot and gliding are switched off, so the drag test can work
        // with exact positions.
        scroll->Horizontal = false;
        scroll->Movement = ScrollMovement::Clamped;
        scroll->Inertia = false;
        SceneObject& c = world->CreateObject("Content");
        c.GetTransform().SetParent(&view.GetTransform(), false);
        content = c.AddComponent<RectLayout>();
        // The content hangs from the top edge of the view and is as wide as it. With its pivot at
        // the top, an anchored y of 0 shows the start, and larger values move it up.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // 600 high content in a 200 high view leaves 400 to scroll, the figure behind the
        // positions in the tests below.
        content->SetSizeDelta({0, 600});
        content->SetAnchoredPosition({0, 0});
        scroll->Content = content;
    }
    ScrollContent* scroll = nullptr;
    RectLayout* content = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinTheViewport) {
    // The normalized position is 1 at the top and 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f);
    Down(0, {500, 450});
    Move(0, {500, 470});  // the drag begins here
    Move(0, {500, 570});  // 100 up from there
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100.f);
    // 100 of the 400 units are scrolled, which leaves 1 - 100 / 400 = 0.75.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.75f);
    Move(0, {500, 1000});  // far past the end: the content's bottom meets the view's
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400.f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.f);
    Move(0, {505, 0});  // and back past the top
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.f);  // not horizontal
    Up(0);
}

TEST_F(ScrollTest, NormalizedPositionWheelAndInertia) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 400 unit range is 200.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 200.f);
    input->SetMousePosition({500, 500});
    input->ScrollMouse({0, -30});  // the wheel turned down shows what lies below
    Frame();
    // A wheel movement of -30 adds 30 to the content's position, from 200 to 230.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 230.f);

    scroll->Inertia = true;
    Down(0, {500, 450});
    // Five moves of 12 units in successive steps give the content a speed to keep when the pointer
    // is let go.
    for (int i = 1; i <= 5; ++i) Move(0, {500, 450.f + 12.f * float(i)});
    Up(0);
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 0.f);
    Frame();
    EXPECT_GT(content->AnchoredPosition().y, released);  // it glides on
    // The frame limit ends the loop if the glide never stops, and the check below then fails
    // instead of the test hanging.
    for (int i = 0; i < 600 && scroll->Velocity() != Vec2(0.f); ++i) Frame();
    EXPECT_EQ(scroll->Velocity(), Vec2(0.f));
}

TEST_F(ControlsTest, ImagesPicturesFillAndAlpha) {
    testing_support::WriteFile(contentDir, "Sprites.json",
                               R"({"Heart": [64, 32], "Map": {"size": [512, 512], "pixelsPerUnit": 200}})");
    // Sprites read earlier are forgotten, so the file just written is the one used.
    Sprites().Clear();
    SceneObject& o = Element("Icon", {500, 500}, {10, 10});
    auto* image = o.GetComponent<Image>();
    image->SetSprite("Heart");
    image->SetNativeSize();
    EXPECT_EQ(o.GetComponent<RectLayout>()->Size(), Vec2(64, 32));
    image->SetSprite("Map");
    image->SetNativeSize();
    // 512 pixels at 200 pixels per unit come out at 256. "Heart", given as a plain size, keeps its
    // 64 by 32.
    EXPECT_EQ(o.GetComponent<RectLayout>()->Size(), Vec2(256, 256));
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.f);
    image->SetFillAmount(-1.f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.f);

    image->SetAlpha(0.5f);
    canvas->Owner().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    auto* inner = o.AddComponent<CanvasGroup>();
    inner->Alpha = 0.8f;
    // The image's own alpha is multiplied by that of each group above it: 0.5 * 0.8 * 0.5 = 0.2.
    // Once the inner group ignores its parents, the canvas group's 0.5 drops out and 0.4 is left.
    EXPECT_FLOAT_EQ(image->DrawnAlpha(), 0.5f * 0.8f * 0.5f);
    inner->IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->DrawnAlpha(), 0.5f * 0.8f);

    LogCapture log;
    // An unknown sprite has no size, so the native size becomes zero and the log names the sprite.
    image->SetSprite("Nowhere");
    image->SetNativeSize();
    EXPECT_EQ(o.GetComponent<RectLayout>()->Size(), Vec2(0, 0));
    EXPECT_TRUE(log.Contains("\"Nowhere\""));
}

TEST_F(ControlsTest, PanelsShowHideAndOpen) {
    auto* panel = Element("Pause", {960, 540}, {800, 600}).AddComponent<Panel>();
    std::vector<bool> flags;
    panel->openChanged.Add([&](bool open) { flags.push_back(open); });
    panel->Hide();
    EXPECT_FALSE(panel->IsShown());
    panel->Show();
    EXPECT_TRUE(panel->IsShown());
    panel->SetOpen(true);
    // Opening an open panel changes nothing, so it is not reported again.
    panel->SetOpen(true);
    // The method is found by its name, and true means that it was found. It closes the panel,
    // which gives the second flag.
    EXPECT_TRUE(panel->CallMethod("ClosePanel"));
    // Hide and Show are separate from opening and add no flags here.
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

}  // namespace
