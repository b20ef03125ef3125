// The help offers of the shipped city, by fingers: the free-money button asks, YES plays the
// local video and its end pays; out of stamina the hero is asked once, NO plays on, and the
// question does not come back at once although he is still out of breath.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/UniversalYesNoPanel.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class HelpOffersPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("help-offers-play", 5u);
        ASSERT_FALSE(HasFatalFailure());
        hero = world->FindWithTag("Player")->GetComponent<game::Player>();
        ASSERT_NE(hero, nullptr);
        panel = game::UniversalYesNoPanel::Instance();
        ASSERT_NE(panel, nullptr);
        Frames(30);
    }
    std::string Question() { return world->Find("HelpOffers/Content/Message")->GetComponent<Text>()->GetText(); }

    game::Player* hero = nullptr;
    game::UniversalYesNoPanel* panel = nullptr;
};

TEST_F(HelpOffersPlayTest, TheFreeMoneyButtonPaysAfterTheVideo) {
    Frames(250);  // the local network's first video loads
    const int32_t money = game::PlayerInfoManager::Money();
    Tap("HelpOffers/FreeMoney");
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(Question(), "WATCH A VIDEO FOR 300 FREE MONEY?");
    EXPECT_EQ(Time::TimeScale(), 0.f);
    Tap("HelpOffers/Content/Yes");
    EXPECT_FALSE(panel->IsShown());
    // The local video runs its countdown and, headless, closes by itself.
    for (int i = 0; i < 600 && game::PlayerInfoManager::Money() == money; ++i) Frames(1);
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + 300);
}

TEST_F(HelpOffersPlayTest, OutOfStaminaTheHeroIsAskedOnceAndNoPlaysOn) {
    hero->stats.stamina.Current = 0.f;
    Frames(2);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(Question(), "OUT OF BREATH. WATCH A VIDEO TO GET YOUR STAMINA BACK?");
    EXPECT_EQ(Time::TimeScale(), 0.f);
    Tap("HelpOffers/Content/No");
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(Time::TimeScale(), 1.f);
    hero->stats.stamina.Current = 0.f;
    Frames(100);
    EXPECT_FALSE(panel->IsShown()) << "the offers rest after an answer";
}

}  // namespace
