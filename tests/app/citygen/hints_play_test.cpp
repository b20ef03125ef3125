// The tutorial hints of a new game, played with fingers on the shipped game scene: the first
// hints show in order, each taken away by its own control (the stick and the fire button
// through the hint's panel, a tap on the panel for the plain one), never again after a
// restart, and again once the pause menu's switch turns them back on; the get-in button's
// hint comes when the button first shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/input/panels/PanelButtons.h"
#include "game/missions/TrainingManager.h"
#include "game/missions/training/TrainingBase.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"

namespace {

using citygen_testing::GameSceneTest;

class HintsPlayTest : public GameSceneTest {
protected:
    std::string Showing() const {
        game::TrainingManager* manager = game::TrainingManager::Instance();
        game::TrainingBase* hint = manager ? manager->currentTraining.Live() : nullptr;
        return hint ? hint->TrainingName : "";
    }
    std::string Text(const char* path) const {
        engine::SceneObject* o = world->Find(path);
        engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    bool Shown(const char* path) const {
        engine::SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    // A finger held on the middle of a control for `frames` frames, then lifted.
    void Hold(const std::string& control, int frames) {
        const auto corners = Control(control).GetComponent<engine::RectLayout>()->WorldCorners();
        const engine::Vec2 middle{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
        engine::InputSystem::Of(*world).BeginTouch(kTapFinger, middle);
        Frames(frames);
        engine::InputSystem::Of(*world).EndTouch(kTapFinger);
        Frames(1);
    }
    static std::vector<std::string> Finished() {
        return game::BaseProfile::ResolveArray<std::string>(game::TrainingManager::CompletedTrainingsKey)
            .value_or(std::vector<std::string>{});
    }
    // The pause menu's hints switch shows its check mark.
    bool HintsChecked() const {
        engine::SceneObject* o = world->Find("UI/Canvas/Pause/HintsToggle/Check");
        engine::Image* mark = o ? o->GetComponent<engine::Image>() : nullptr;
        return mark && mark->Enabled();
    }
    glm::vec3 HeroAt() const { return world->FindWithTag("Player")->GetTransform().Position(); }
};

TEST_F(HintsPlayTest, ANewGameShowsTheFirstHintsInOrderEachTakenAwayByItsControlAndNeverAgain) {
    withHints = true;
    OpenGameScene("hints-play", 1u);
    if (HasFatalFailure()) return;
    WithoutAdBreaks();
    const char* panel = "UI/Canvas/Training";

    // A few seconds in, the move stick's hint: play goes on while it waits for the stick.
    Frames(100);
    EXPECT_EQ(Showing(), "") << "not in the first two seconds";
    ASSERT_TRUE(FramesUntil(300, [&] { return Showing() != ""; }));
    EXPECT_EQ(Showing(), "Move");
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(Text("UI/Canvas/Training/Message"), "Push the stick to walk. Try it now.");
    EXPECT_EQ(Text("UI/Canvas/Training/Continue"), "Try it yourself to continue");
    EXPECT_FALSE(game::GameplayUtils::OnPause());
    EXPECT_FALSE(game::BackButton::BackButtonsActive);
    // Its frame stands over the stick, a little larger.
    const auto stick = Control("Character/Walk/MoveStick").GetComponent<engine::RectLayout>()->WorldCorners();
    ASSERT_TRUE(Shown("UI/Canvas/Game/Controls/Character/Walk/Pointer"));
    const auto frame = Control("Character/Walk/Pointer").GetComponent<engine::RectLayout>()->WorldCorners();
    EXPECT_NEAR(frame[2].x - frame[0].x, 1.15f * (stick[2].x - stick[0].x), 1.f);
    EXPECT_NEAR(frame[0].x + frame[2].x, stick[0].x + stick[2].x, 1.f);
    Tap(panel);
    EXPECT_EQ(Showing(), "Move") << "a tap on the panel does not end an input hint";

    // The stick pushed through the panel walks the hero, and the hint goes.
    const glm::vec3 from = HeroAt();
    bool down = false;
    engine::Vec2 centre{0.f};
    Push(1, down, centre, "Character/Walk/MoveStick", 0.f, 1.f);
    EXPECT_TRUE(FramesUntil(100, [&] { return Showing() != "Move"; }));
    Push(1, down, centre, "", 0.f, 0.f);
    Frames(1);
    EXPECT_GT(glm::length(HeroAt() - from), 0.5f);
    EXPECT_FALSE(Shown(panel));
    EXPECT_FALSE(Shown("UI/Canvas/Training/Pointer"));
    EXPECT_TRUE(game::BackButton::BackButtonsActive);

    // Two seconds later the jump button's plain hint, which holds play until the panel is tapped.
    ASSERT_TRUE(FramesUntil(150, [&] { return Showing() != ""; }));
    EXPECT_EQ(Showing(), "Jump");
    EXPECT_EQ(Text("UI/Canvas/Training/Continue"), "Tap anywhere to continue.");
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy(game::TrainingBase::PauseOwner));
    Frames(50);
    EXPECT_EQ(Showing(), "Jump");
    Tap(panel);
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(game::GameplayUtils::OnPause());

    // Then the fire button's: held through the panel for a moment.
    ASSERT_TRUE(FramesUntil(150, [&] { return Showing() != ""; }));
    EXPECT_EQ(Showing(), "Fire");
    Hold("Character/Walk/Fire", 30);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(Finished(), (std::vector<std::string>{"Move", "Jump", "Fire"}));

    // A new start of the game: the finished hints stay finished.
    Restart();
    if (HasFatalFailure()) return;
    WithoutAdBreaks();
    EXPECT_FALSE(FramesUntil(400, [&] { return Showing() != ""; }));
    EXPECT_EQ(Finished(), (std::vector<std::string>{"Move", "Jump", "Fire"}));

    // The pause menu's switch shows hints on; off and on again, every hint is due once more.
    Tap("UI/Canvas/Game/PauseButton");
    ASSERT_TRUE(Shown("UI/Canvas/Pause"));
    EXPECT_TRUE(HintsChecked());
    Tap("UI/Canvas/Pause/HintsToggle");
    EXPECT_TRUE(game::BaseProfile::SkipTraining());
    EXPECT_FALSE(HintsChecked());
    Tap("UI/Canvas/Pause/HintsToggle");
    EXPECT_FALSE(game::BaseProfile::SkipTraining());
    EXPECT_TRUE(Finished().empty());
    Restart();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(FramesUntil(400, [&] { return Showing() != ""; }));
    EXPECT_EQ(Showing(), "Move");
}

// A player who has seen the first hints walks up to the car: its get-in button's hint comes
// once the button shows, and holds play until the panel is tapped.
TEST_F(HintsPlayTest, TheGetInButtonsHintComesTheFirstTimeTheButtonShows) {
    withHints = true;
    OpenGameScene("hints-get-in", 1u);
    if (HasFatalFailure()) return;
    game::BaseProfile::StoreArray(std::vector<std::string>{"Move", "Jump", "Fire"},
                                  game::TrainingManager::CompletedTrainingsKey);
    Restart();
    if (HasFatalFailure()) return;
    WithoutAdBreaks();
    engine::SceneObject& getIn = Control("GetIn");
    const glm::vec3 car = world->Find("Vehicles/Test Car")->GetTransform().Position();
    bool down = false;
    engine::Vec2 centre{0.f};
    ASSERT_TRUE(FramesUntil(600, [&] {
        WalkTowards(1, down, centre, HeroAt(), car);
        return getIn.ActiveInHierarchy();
    }));
    Push(1, down, centre, "", 0.f, 0.f);
    EXPECT_EQ(Showing(), "");
    ASSERT_TRUE(FramesUntil(200, [&] { return Showing() != ""; }));
    EXPECT_EQ(Showing(), "GetIn");
    EXPECT_EQ(Text("UI/Canvas/Training/Message"), "Near a vehicle, tap here to take it over.");
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy(game::TrainingBase::PauseOwner));
    Tap("UI/Canvas/Training");
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(game::GameplayUtils::OnPause());
    EXPECT_EQ(Finished(), (std::vector<std::string>{"Move", "Jump", "Fire", "GetIn"}));
}

}  // namespace
