#include "game/services/adparts/TenjinSdkInitializer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdsIds.h"

ENGINE_REGISTER_COMPONENT(game::TenjinSdkInitializer, "TenjinSdkInitializer");

namespace game {

void TenjinSdkInitializer::OnCreate() { initializer.Reset(this); }

void TenjinSdkInitializer::OnStart() { TenjinConnect(); }

void TenjinSdkInitializer::OnDestroy() {
    if (initializer.Get() == this) initializer.Reset();
}

void TenjinSdkInitializer::TenjinConnect() {
    engine::OutsideServices& services = engine::OutsideServices::Of(Owner().GetWorld());
    instance = services.InstallAttribution().GetInstance(AdsIds::TenjinKey);
    if (!instance) return;
    instance->SetAppStoreType(engine::AppStoreType::googleplay);
    instance->Connect();
    instance->SubscribeMediationImpressions(services.Ads());
}

}  // namespace game
