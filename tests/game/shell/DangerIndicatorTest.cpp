/*
 * Tests the danger warning, a panel that is hidden at start, shown with a message by Activate and
 * hidden by Deactivate, while its image fades down and up. The fixture wires a panel, a text and
 * the indicator by hand in a new world and switches the indicator on last, so it starts with its
 * references set. The fade is followed with fixed frame steps.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/DangerIndicator.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class DangerIndicatorTest : public testing_support::WorldTest {
protected:
    // The indicator on its own object, the panel with its image and the message text.
    DangerIndicator& Indicator(bool withImage = true) {
        engine::SceneObject& panel = world->CreateObject("Warning");
        if (withImage) image = panel.AddComponent<engine::Image>();
        text = world->CreateObject("Message").AddComponent<engine::Text>();
        engine::SceneObject& o = world->CreateObject("Danger");
        o.SetActive(false);
        auto* danger = o.AddComponent<DangerIndicator>();
        danger->Panel.Reset(&panel);
        danger->Text.Reset(text);
        o.SetActive(true);
        return *danger;
    }
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(DangerIndicatorTest, AWarningShownKeepsItsFirstMessageAndHidesOnce) {
    DangerIndicator& danger = Indicator();
    EXPECT_EQ(DangerIndicator::Instance(), &danger);
    EXPECT_FALSE(danger.Panel->ActiveSelf()) << "hidden at start";
    danger.Activate("You are drowning.");
    danger.Activate("Something else");
    EXPECT_TRUE(danger.Panel->ActiveSelf());
    EXPECT_EQ(text->GetText(), "You are drowning.");
    danger.Deactivate();
    EXPECT_FALSE(danger.Panel->ActiveSelf());
    EXPECT_FALSE(danger.IsActive);
    // Hiding frees the message: the first text held only while the warning was up, so this one is
    // taken.
    danger.Activate("");
    EXPECT_EQ(text->GetText(), "");
}

TEST_F(DangerIndicatorTest, TheShownPanelPulsesBetweenItsAlphas) {
    DangerIndicator& danger = Indicator();
    danger.Duration = 0.5f;
    danger.MinAlpha = 0.2f;
    danger.Activate("Warning");
    // With a Duration of 0.5 s and frames of 0.01 s, a fade from 1 to 0.2 takes 50 frames. After
    // 25 of them alpha is 1 - 0.8 / 2 = 0.6; 26 more end it at 0.2, and the next 27 bring it about
    // half-way up again.
    Frames(1, 0.01f);  // the fade down begins
    Frames(25, 0.01f);
    EXPECT_NEAR(image->Alpha(), 0.6f, 0.03f) << "half-way down";
    Frames(26, 0.01f);
    EXPECT_NEAR(image->Alpha(), 0.2f, 1e-4f);
    Frames(27, 0.01f);
    EXPECT_NEAR(image->Alpha(), 0.6f, 0.03f) << "and back up";
}

TEST_F(DangerIndicatorTest, APanelWithoutAnImageIsReported) {
    engine::LogCapture log;
    DangerIndicator& danger = Indicator(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Set panel for danger indicator"));
    // A missing image costs the pulse, not the warning: the panel must still show and the frames
    // run on.
    danger.Activate("Warning");
    Frames(3);
    EXPECT_TRUE(danger.Panel->ActiveSelf());
}

}  // namespace
