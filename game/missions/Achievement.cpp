/*
 * Loads, stores and completes one achievement's progress record. LoadAchiev and SaveAchiev go
 * through BaseProfile under SaveKey, while AchievComplite marks the record done, stores it,
 * announces it and pays the reward. The payment comes after every step that needs the achievement
 * itself, because it may destroy it.
 */
#include "game/missions/Achievement.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/interface/QwestCompletePanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/shell/UIGame.h"

ENGINE_REGISTER_COMPONENT(game::Achievement, "Achievement");
GAME_SAVE_TYPE(game::Achievement::SaveLoadAchievmentStruct, "Game.Achievement+SaveLoadAchievmentStruct");

namespace game {

namespace {

// The popup names the achievement and shows its picture (the picture hides without one).
void ShowPopup(const Achievement& achievement) {
    UIGame* ui = UIGame::Instance();
    engine::SceneObject* popup = ui ? ui->achievmentUI.Get() : nullptr;
    if (!popup) return;
    popup->SetActive(true);
    // The children are found by these exact names; a missing child or component just leaves that
    // part of the popup unchanged.
    if (engine::Transform* picture = popup->GetTransform().FindChild("Picture")) {
        picture->Owner().SetActive(achievement.achievementPicture != nullptr);
        if (auto* image = picture->Owner().GetComponent<engine::Image>()) image->SetSprite(achievement.achievementPicture);
    }
    if (engine::Transform* name = popup->GetTransform().FindChild("AchevmentNameText"))
        if (auto* text = name->Owner().GetComponent<engine::Text>()) text->SetText(achievement.achievementName);
}

}  // namespace

void Achievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, 0); }

void Achievement::SaveAchiev() { BaseProfile::StoreValue(achiveParams, SaveKey()); }

void Achievement::LoadAchiev() {
    try {
        achiveParams = BaseProfile::ResolveValue(SaveKey(), achiveParams);
    } catch (const std::exception& e) {
        engine::Log::Warning("Achievement \"" + achievementName + "\": its record could not be read (" + e.what() +
                             "), started afresh");
        // Init is virtual, so a kind that overrides it sets up its own fresh record. Saving that
        // replaces the unreadable one, so the next load does not fail on it again.
        Init();
        SaveAchiev();
    }
}

// Call this once, when the goal is met: isDone is set here but not tested, so a second call would
// pay the reward again.
void Achievement::AchievComplite() {
    achiveParams.isDone = true;
    if (GameEventManager* manager = GameEventManager::InstanceOrNull())
        std::erase(manager->activeAchievements, engine::Ref<Achievement>(this));
    // Stored before the payment, so the completion is kept even if the payment ends this object.
    SaveAchiev();
    ShowPopup(*this);
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        PlayerManager* players = PlayerManager::Instance();
        if (Player* player = players ? players->Player() : nullptr)
            sounds->PlaySoundAtPoint(player->GetTransform().Position(), TypeOfSound::GetAchievment);
    }
    // The payment may end anything, this achievement included: the panel shows a copy.
    const UniversalReward reward = Rewards;
    reward.GiveReward();
    if (QwestCompletePanel* panel = QwestCompletePanel::InstanceOrNull())
        panel->ShowCompletedQwestInfo("Achievment unlocked", reward);
}

}  // namespace game
