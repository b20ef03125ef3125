// The shipped city's HUD: the player's values in the top right corner follow every change, the
// VIP level shows the store's VIP bonus icon, LEVEL UP! waits with the upgrade points, the red
// warning pulses while the hero flies too high.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/progress/PlayerInfoManager.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;
using game::PlayerInfoType;

// Opens the game scene and compares what the HUD objects show with the values and the hero behind
// them. SetUp fetches the PlayerInfoManager, the tests change a value through it or alter the
// hero's limits, and then read texts, icons and active flags back by object path. Time moves only
// through Frames, so a check that follows a change without a Frames call demands that the HUD was
// updated within that change itself.
class HudPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("hud-play", 3u);
        // A fatal failure inside OpenGameScene returns only from that function. Without this check
        // SetUp would go on to step a world that may not exist.
        ASSERT_FALSE(HasFatalFailure());
        Frames(10);
        values = game::PlayerInfoManager::Instance();
        ASSERT_NE(values, nullptr);
    }
    void Frames(int n) {
        // At 0.02 s a frame, 50 frames make one second of game time.
        for (int i = 0; i < n; ++i) world->Frame(0.02f);
    }
    SceneObject& Object(const std::string& path) {
        const size_t slash = path.find('/');
        SceneObject* root = world->Find(path.substr(0, slash));
        // The path needs a slash: the part before it names the root, the rest is searched below
        // that root. "HUD/Danger/Message" becomes root "HUD" and child "Danger/Message".
        Transform* t = root ? root->GetTransform().FindChild(path.substr(slash + 1)) : nullptr;
        if (!t) throw std::runtime_error("no object " + path);
        return t->Owner();
    }
    // The class is written as engine::Text because inside the fixture this method's name hides it.
    std::string Text(const std::string& path) { return Object(path).GetComponent<engine::Text>()->GetText(); }

    game::PlayerInfoManager* values = nullptr;
};

TEST_F(HudPlayTest, TheValuesInTheCornerFollowThePlayersValues) {
    struct Case {
        const char* path;
        PlayerInfoType type;
        const char* caption;
    };
    const Case cases[] = {{"HUD/Money", PlayerInfoType::Money, "$ "},
                          {"HUD/Gems", PlayerInfoType::Gems, "Gems "},
                          {"HUD/Experience", PlayerInfoType::Experience, "XP "},
                          {"HUD/Level", PlayerInfoType::LvL, "Level "},
                          {"HUD/Vip", PlayerInfoType::VipLvL, "VIP "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(Object(c.path).ActiveInHierarchy());
        // The expected text is built from the manager's own value, so 500 money must read "$ 500"
        // and the test depends on no starting amount.
        EXPECT_EQ(Text(c.path), c.caption + std::to_string(values->GetInfoValue(c.type))) << "shown from the start";
        values->ChangeInfoValue(c.type, 1, false);
        EXPECT_EQ(Text(c.path), c.caption + std::to_string(values->GetInfoValue(c.type)));
    }
}

TEST_F(HudPlayTest, TheVipIconIsTheStoresVipBonusOfTheLevelAndLevelUpWaitsWithThePoints) {
    Image& icon = *Object("HUD/VipIcon").GetComponent<Image>();
    values->SetInfoValue(PlayerInfoType::VipLvL, 1);
    EXPECT_TRUE(icon.Enabled()) << "the store sells the VIP bonus of level 1";
    ASSERT_NE(icon.GetSprite(), nullptr);
    EXPECT_EQ(icon.GetSprite()->name, "VipBonus");
    values->SetInfoValue(PlayerInfoType::VipLvL, 2);
    EXPECT_FALSE(icon.Enabled()) << "none of level 2: no icon";

    SceneObject& levelUp = Object("HUD/LevelUp");
    // Set to zero first, so the check that follows does not depend on the points the scene starts
    // with.
    values->SetInfoValue(PlayerInfoType::UpgradePoints, 0);
    EXPECT_FALSE(levelUp.ActiveSelf());
    values->ChangeInfoValue(PlayerInfoType::UpgradePoints, 1, false);
    EXPECT_TRUE(levelUp.ActiveSelf());
    EXPECT_EQ(Text("HUD/LevelUp/Text"), "LEVEL UP!");
}

TEST_F(HudPlayTest, TheWarningPulsesWhileTheHeroFliesTooHigh) {
    SceneObject* heroObject = world->FindWithTag("Player");
    ASSERT_NE(heroObject, nullptr);
    auto* hero = heroObject->GetComponent<game::Player>();
    auto* locomotion = heroObject->GetComponent<game::AnimationController>();
    SceneObject& warning = Object("HUD/Danger");
    EXPECT_FALSE(warning.ActiveSelf());
    locomotion->UseSuperFly = true;  // as the flight item gives it
    Frames(50);                      // past the fly button's first second
    // A finger on the fly button of the walking controls.
    InputSystem& input = InputSystem::Of(*world);
    // The button's position is used directly as the touch point. The finger stays down for three
    // frames before it is lifted, so the press is seen by frames of its own.
    input.BeginTouch(1, Vec2(Object("UI/Canvas/Game/Controls/Character/Walk/Fly").GetTransform().Position()));
    Frames(3);
    input.EndTouch(1);
    // Taking off may need some frames. The loop gives it up to one second, and the assertion after
    // it tells a timeout from a flight.
    for (int i = 0; i < 50 && !hero->IsFlying(); ++i) Frames(1);
    ASSERT_TRUE(hero->IsFlying());
    // The height limit brought down to where he flies.
    locomotion->MaxHigh = heroObject->GetTransform().Position().y - 1.f;
    // If he flies at 40, the limit is now 39: he is one unit too high without having been moved.
    Frames(3);
    ASSERT_TRUE(warning.ActiveSelf());
    EXPECT_EQ(Text("HUD/Danger/Message"), game::Player::TooHighMessage);
    Image& image = *warning.GetComponent<Image>();
    // Both extremes start from the current alpha and are widened over 120 frames, 2.4 s, so the
    // check works at whatever point of the pulse it begins.
    float lowest = image.Alpha(), highest = image.Alpha();
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        lowest = std::min(lowest, image.Alpha());
        highest = std::max(highest, image.Alpha());
    }
    EXPECT_LT(lowest, 0.1f) << "faded down";
    EXPECT_GT(highest, 0.9f) << "and up again";
    // Only the limit is raised again, so the warning has to follow the comparison with it and not
    // just a landing.
    locomotion->MaxHigh = 1000.f;
    Frames(3);
    EXPECT_FALSE(warning.ActiveSelf());
}

}  // namespace
