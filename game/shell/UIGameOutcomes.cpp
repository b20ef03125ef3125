// The level's result and the two timed ways out of the game scene.

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/runtime/Constants.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsManager.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/UIGame.h"
#include "game/shell/levels/LevelsProfile.h"
#include "game/shell/levels/MApplication.h"

namespace game {

namespace {

// Opens a result panel and plays the sound on its object.
void ShowResult(MenuPanelManager* panels, engine::Animator* panel) {
    if (!panel) return;
    const engine::Ref<engine::Animator> shown(panel);
    if (panels) panels->OpenPanel(panel);
    if (engine::Animator* still = shown.Get())
        if (auto* sound = still->GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace

void UIGame::Win() { Complete(true, WinStars); }

void UIGame::Loose() { Complete(false, 0); }

void UIGame::Complete(bool won, int32_t starsCount) {
    if (_isCompleted) return;
    _isCompleted = true;
    GameplayUtils::PauseGame(ResultPauseToken);
    ShowResult(PanelManager.Get(), (won ? WinPanel : LoosePanel).Get());
    if (!won) return;
    // From here on only the stored records: the panel's hooks may have taken this away.
    const int32_t level = MApplication::CurrentLevel();
    LevelInfo current = LevelsProfile::GetLevelInfo(level);
    if (current.starsCount < starsCount) {
        current.starsCount = starsCount;
        LevelsProfile::SetLevelInfo(level, current);
    }
    if (!LevelsProfile::GetLevelInfo(level + 1).isAvailable) {
        LevelInfo next;
        next.isAvailable = true;
        LevelsProfile::SetLevelInfo(level + 1, next);
    }
}

bool UIGame::BeginExit() {
    if (exiting) return false;
    exiting = true;
    exitStart = engine::Time::RealtimeSinceStartup();
    if (engine::Slider* bar = loadingSlider.Get()) bar->SetValue(0.f);
    const engine::Ref<UIGame> self(this);
    if (engine::SceneObject* cover = loadingScreen.Get()) cover->SetActive(true);
    return self.Live() != nullptr;
}

void UIGame::ExitInMenu() {
    if (exiting) return;
    MyAdsScript::LogEvent("Pause_home");
    if (BeginExit()) StartRoutine(ExitToMenu());
}

engine::Routine UIGame::ExitToMenu() {
    co_await engine::WaitRealSeconds{ExitDelay};
    engine::World& world = Owner().GetWorld();
    // The weapon holder puts its weapon away before the scene goes; a listener that takes
    // this interface away does not keep the menu from loading.
    OnExitInMenu.Invoke();
    engine::SceneLibrary::Of(world).Load(engine::EnumName(Constants::Scenes::Menu));
}

void UIGame::OnDisable() {
    // Switched off alone the routines still run; only the object's going off stops them.
    if (!exiting || Owner().ActiveInHierarchy()) return;
    exiting = false;
    if (fuelPauseHeld) {
        fuelPauseHeld = false;
        GameplayUtils::ResumeGame(FuelRestartToken);
    }
    if (engine::SceneObject* cover = loadingScreen.Get()) cover->SetActive(false);
}

void UIGame::FuelRestart() {
    if (BeginExit()) StartRoutine(FuelHomeRoutine());
}

engine::Routine UIGame::FuelHomeRoutine() {
    co_await engine::WaitRealSeconds{FuelCoverDelay};
    const engine::Ref<UIGame> self(this);
    fuelPauseHeld = true;
    GameplayUtils::PauseGame(FuelRestartToken);
    GamePrefs::RaiseHandleMap(false);
    if (!self.Live()) co_return;
    co_await engine::WaitRealSeconds{ExitDelay};
    engine::SceneLibrary::Of(Owner().GetWorld()).Load(engine::EnumName(Constants::Scenes::Game));
}

}  // namespace game
