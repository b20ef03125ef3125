// The HUD's value read-outs, the level-up button and the tooltip's placement.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/UIDescriptor.h"
#include "game/shell/hud/LevelUpedButton.h"
#include "game/shell/hud/PlayerInfoDisplays.h"
#include "game/progress/ProgressTest.h"

namespace {

using game::PlayerInfoType;

// Builds on the fixture for the player's values, which supplies the stored form of a value and the
// manager that the displays listen to.
class HudDisplaysTest : public progress_test::ProgressTest {
protected:
    // The object is switched on last, so the display first comes on with its type, text and
    // caption already set. The manager may exist by then or come later; the tests cover both.
    game::PlayerIntInfoDisplay& Number(PlayerInfoType type, const char* caption) {
        engine::SceneObject& o = world->CreateObject("Number");
        o.SetActive(false);
        auto* text = o.AddComponent<engine::Text>();
        auto* display = o.AddComponent<game::PlayerIntInfoDisplay>();
        display->InfoType = type;
        display->TextLink.Reset(text);
        display->BeforeText = caption;
        o.SetActive(true);
        return *display;
    }
    // Needs a linked text, so it cannot be used once a test has cut the link; InfoValue is read
    // then.
    static std::string Shown(const game::PlayerIntInfoDisplay& d) { return d.TextLink->GetText(); }
};

TEST_F(HudDisplaysTest, ANumberShowsTheStoredValueAtOnceAndFollowsEveryChange) {
    // Must be stored before the manager is made, so that the first text comes from the save and
    // not from a change.
    engine::Preferences().SetString(Key(PlayerInfoType::Money), StoredInt(1500));
    game::PlayerInfoManager& values = MakeInfoManager();
    game::PlayerIntInfoDisplay& money = Number(PlayerInfoType::Money, "$ ");
    game::PlayerIntInfoDisplay& xp = Number(PlayerInfoType::Experience, "XP ");
    EXPECT_EQ(Shown(money), "$ 1500") << "before any change";
    EXPECT_EQ(Shown(xp), "XP 0");
    // Changes are amounts to add: 1500 + 250 gives 1750. The experience display must ignore the
    // money and the money display the experience.
    values.ChangeInfoValue(PlayerInfoType::Money, 250, false);
    values.ChangeInfoValue(PlayerInfoType::Experience, 40, false);
    EXPECT_EQ(Shown(money), "$ 1750");
    EXPECT_EQ(money.InfoValue, 1750);
    EXPECT_EQ(Shown(xp), "XP 40");
    money.TextLink.Reset(nullptr);
    values.ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(money.InfoValue, 1751) << "without a text the value is still followed";
}

TEST_F(HudDisplaysTest, ADisplayThatComesOnBeforeThePlayersValuesJoinsThemAtItsStart) {
    // Comes on before there is a manager, so there is no value to show and the text stays empty,
    // without even the caption.
    game::PlayerIntInfoDisplay& gems = Number(PlayerInfoType::Gems, "Gems ");
    EXPECT_EQ(Shown(gems), "");
    game::PlayerInfoManager& values = MakeInfoManager();
    // Gives the display its start, where it finds the manager made in the meantime and begins to
    // follow it.
    Frames(1);
    values.ChangeInfoValue(PlayerInfoType::Gems, 7, false);
    EXPECT_EQ(Shown(gems), "Gems 7");
}

TEST_F(HudDisplaysTest, TheVipIconShowsNothingWithoutAStoreToTakeItFrom) {
    game::PlayerInfoManager& values = MakeInfoManager();
    engine::SceneObject& o = world->CreateObject("Vip");
    auto* image = o.AddComponent<engine::Image>();
    // A picture of the scene's own, so that there is something to keep at level 0 and something to
    // hide at level 2.
    image->SetSprite("Scene's own");
    auto* vip = o.AddComponent<game::PlayerVipLevelDisplay>();
    vip->ImageLink.Reset(image);
    vip->Display();
    EXPECT_TRUE(image->Enabled()) << "VIP level 0 leaves the scene's picture";
    values.ChangeInfoValue(PlayerInfoType::VipLvL, 2, false);
    EXPECT_EQ(vip->InfoValue, 2);
    EXPECT_FALSE(image->Enabled()) << "no store, no VIP bonus: no stale picture";
}

TEST_F(HudDisplaysTest, TheLevelUpButtonIsShownExactlyWhilePointsWait) {
    game::PlayerInfoManager& values = MakeInfoManager();
    engine::SceneObject& o = world->CreateObject("LevelUp");
    // The object is active when the button is added, so the button itself must hide it. It also
    // has to go on hearing changes while hidden, or the points added next could not bring it back.
    o.AddComponent<game::LevelUpedButton>();
    EXPECT_FALSE(o.ActiveSelf()) << "no points at start";
    values.ChangeInfoValue(PlayerInfoType::UpgradePoints, 2, false);
    EXPECT_TRUE(o.ActiveSelf());
    // 2 - 1 leaves one point waiting, so a spent point alone must not hide the button.
    values.ChangeInfoValue(PlayerInfoType::UpgradePoints, -1, false);
    EXPECT_TRUE(o.ActiveSelf());
    values.ChangeInfoValue(PlayerInfoType::UpgradePoints, -1, false);
    EXPECT_FALSE(o.ActiveSelf()) << "the last point spent";
    values.ChangeInfoValue(PlayerInfoType::UpgradePoints, 1, false);
    EXPECT_TRUE(o.ActiveSelf()) << "back at the next level-up";
}

// A tooltip of 200 x 100 beside a 100 x 50 element, on a 1000 x 800 screen: it sits diagonally
// next to the element, toward the screen's centre.
TEST_F(HudDisplaysTest, TheTooltipSitsNextToItsElementTowardTheScreenCentre) {
    // The screen size is global to the tests, so it is saved here and put back after the loop.
    const engine::DeviceInfo saved = engine::Device();
    engine::Device().screenWidth = 1000;
    engine::Device().screenHeight = 800;
    struct Case {
        const char* quarter;
        glm::vec2 at;      // the element's centre on the screen
        glm::vec2 offset;  // the tooltip from it
    };
    // The distance is half of both sizes: 100 / 2 + 200 / 2 = 150 across and 50 / 2 + 100 / 2 = 75
    // up or down. The sign leads to the centre at (500, 400): an element at (800, 700) is right of
    // it and above it, so both are negative.
    const Case cases[] = {
        {"top right", {800, 700}, {-150, -75}},
        {"top left", {200, 700}, {150, -75}},
        {"bottom left", {200, 100}, {150, 75}},
        {"bottom right", {800, 100}, {-150, 75}},
    };
    engine::SceneObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectLayout>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quarter);
        engine::SceneObject& target = world->CreateObject("Target");
        target.GetTransform().SetParent(&canvas.GetTransform(), false);
        auto* targetRect = target.AddComponent<engine::RectLayout>();
        // Both anchors sit in the lower left corner, so the anchored position can be given in
        // screen coordinates.
        targetRect->SetAnchors({0, 0}, {0, 0});
        targetRect->SetSizeDelta({100, 50});
        targetRect->SetAnchoredPosition(c.at);
        engine::SceneObject& tip = world->CreateObject("Tooltip");
        tip.GetTransform().SetParent(&canvas.GetTransform(), false);
        tip.AddComponent<engine::RectLayout>()->SetSizeDelta({200, 100});
        auto* descriptor = tip.AddComponent<game::UIDescriptor>();
        // The visible part is a separate object, so it can be shown and hidden while the
        // descriptor's own object stays active. It starts hidden to make the effect of ShowInfo
        // visible.
        engine::SceneObject& box = world->CreateObject("Box");
        box.SetActive(false);
        descriptor->Container.Reset(box.AddComponent<engine::RectLayout>());
        descriptor->DescriptionText.Reset(box.AddComponent<engine::Text>());
        Frames(1);  // laid out on the screen
        descriptor->ShowInfo(targetRect, "Double damage", 3.f);
        EXPECT_TRUE(box.ActiveSelf());
        EXPECT_EQ(descriptor->DescriptionText->GetText(), "Double damage");
        // The expected offsets are measured from the element, so ShowInfo must leave the tooltip's
        // local position relative to it and not to the canvas, under which it was created.
        const glm::vec3 local = tip.GetTransform().LocalPosition();
        EXPECT_NEAR(local.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(local.y, c.offset.y, 1e-3f);
        descriptor->HideInfo();
        EXPECT_FALSE(box.ActiveSelf());
    }
    engine::Device() = saved;
}

}  // namespace
