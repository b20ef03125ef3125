// The first hints of a new game at the desk: W walks the move stick's hint away, a click on
// the dimmed screen the jump button's (a held cursor presses nothing: Escape frees it and
// brings the pause panel, Escape again takes that away) and Left Ctrl the fire button's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopPlayWorld.h"
#include "game/missions/TrainingManager.h"
#include "game/missions/training/TrainingBase.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/UIGame.h"

namespace {

class DesktopHintsTest : public testing_support::DesktopPlayWorld {
protected:
    void SetUp() override {
        withHints = true;
        DesktopPlayWorld::SetUp();
    }
    static std::string Showing() {
        game::TrainingManager* manager = game::TrainingManager::Instance();
        game::TrainingBase* hint = manager ? manager->currentTraining.Live() : nullptr;
        return hint ? hint->TrainingName : "";
    }
    bool PausePanelShown() const {
        const game::UIGame* ui = game::UIGame::Instance();
        return ui && ui->IsPausePanelOpen();
    }
    // A click at a window point (y from the top edge).
    void ClickAt(int x, int y) {
        testing_support::PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        Frames(3);
        testing_support::PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        Frames(2);
    }
};

TEST_F(DesktopHintsTest, KeysAndAClickTakeTheFirstHintsAway) {
    WithoutAdBreaks();
    // The player holds the cursor in the 3D view before the hints come.
    Frames(30);
    ClickAt(900, 300);
    ASSERT_TRUE(play->CursorHeld());

    ASSERT_TRUE(FramesUntil(400, [] { return Showing() != ""; }));
    EXPECT_EQ(Showing(), "Move");
    Key(SDLK_w, true);
    EXPECT_TRUE(FramesUntil(100, [] { return Showing() != "Move"; }));
    Key(SDLK_w, false);

    ASSERT_TRUE(FramesUntil(150, [] { return Showing() != ""; }));
    EXPECT_EQ(Showing(), "Jump");
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy(game::TrainingBase::PauseOwner));
    ClickAt(640, 360);
    EXPECT_EQ(Showing(), "Jump") << "a held cursor presses nothing";
    // Escape frees the cursor and brings the pause panel over the hint; Escape again closes it.
    for (bool paused : {true, false}) {
        Key(SDLK_ESCAPE, true);
        Frames(1);
        Key(SDLK_ESCAPE, false);
        Frames(1);
        EXPECT_FALSE(play->CursorHeld());
        EXPECT_EQ(PausePanelShown(), paused);
        EXPECT_EQ(Showing(), "Jump");
    }
    EXPECT_TRUE(game::GameplayUtils::IsPausedBy(game::TrainingBase::PauseOwner)) << "the hint's own pause stays";
    ClickAt(640, 360);
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(game::GameplayUtils::OnPause());

    ASSERT_TRUE(FramesUntil(150, [] { return Showing() != ""; }));
    EXPECT_EQ(Showing(), "Fire");
    Key(SDLK_LCTRL, true);
    EXPECT_TRUE(FramesUntil(60, [] { return Showing() != "Fire"; }));
    Key(SDLK_LCTRL, false);
    Frames(2);
    EXPECT_EQ(game::BaseProfile::ResolveArray<std::string>(game::TrainingManager::CompletedTrainingsKey),
              (std::vector<std::string>{"Move", "Jump", "Fire"}));
}

}  // namespace
