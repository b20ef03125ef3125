#include "game/services/adparts/SmallAdComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::RewardedAds, "RewardedAds");
ENGINE_REGISTER_COMPONENT(game::HandleHealthRewardedVideo, "HandleHealthRewardedVideo");
ENGINE_REGISTER_COMPONENT(game::InAppLoadingMenu, "InAppLoadingMenu");
ENGINE_REGISTER_COMPONENT(game::FindAdsPluginFolder, "FindAdsPluginFolder");
ENGINE_REGISTER_COMPONENT(game::ResourcesTextureOptimization, "ResourcesTextureOptimization");

namespace game {

void RewardedAds::Click() { engine::Log::Info("Show Reward Ad"); }

void RewardedAds::Callback(AdsResult showResult) { (void)(showResult == AdsResult::Finished); }

void InAppLoadingMenu::destroyMe() {
    engine::Transform* root = &GetTransform();
    while (root->Parent()) root = root->Parent();
    Owner().GetWorld().Destroy(&root->Owner());
}

}  // namespace game
