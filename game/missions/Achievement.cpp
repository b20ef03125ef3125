#include "game/missions/Achievement.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/sound/PointSoundManager.h"

ENGINE_REGISTER_COMPONENT(game::Achievement, "Achievement");
GAME_SAVE_TYPE(game::Achievement::SaveLoadAchievmentStruct, "Game.Achievement+SaveLoadAchievmentStruct");

namespace game {

void Achievement::Init() { achiveParams = SaveLoadAchievmentStruct(false, 0, 0); }

void Achievement::SaveAchiev() { BaseProfile::StoreValue(achiveParams, achievementName); }

void Achievement::LoadAchiev() {
    try {
        achiveParams = BaseProfile::ResolveValue(achievementName, achiveParams);
    } catch (const std::exception& e) {
        engine::Log::Warning("Achievement \"" + achievementName + "\": its record could not be read (" + e.what() +
                             "), started afresh");
        Init();
        SaveAchiev();
    }
}

void Achievement::AchievComplite() {
    achiveParams.isDone = true;
    if (GameEventManager* manager = GameEventManager::InstanceOrNull())
        std::erase(manager->activeAchievements, engine::Ref<Achievement>(this));
    SaveAchiev();
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        PlayerManager* players = PlayerManager::Instance();
        if (Player* player = players ? players->Player() : nullptr)
            sounds->PlaySoundAtPoint(player->GetTransform().Position(), TypeOfSound::GetAchievment);
    }
}

}  // namespace game
