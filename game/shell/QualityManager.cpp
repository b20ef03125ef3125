#include "game/shell/QualityManager.h"

#include "engine/core/ComponentType.h"
#include "game/runtime/BaseProfile.h"

ENGINE_REGISTER_COMPONENT(game::QualityManager, "QualityManager");

namespace game {

namespace {
constexpr const char* kQualityLevelKey = "QualityLevel";
constexpr const char* kMaxCountPedestriansKey = "MaxCountPedestrians";
}  // namespace

int32_t QualityManager::QualityLevel() { return BaseProfile::ResolveValue<int32_t>(kQualityLevelKey, UltraQualityLevelIndex); }

void QualityManager::SetQualityLevel(int32_t level) { BaseProfile::StoreValue<int32_t>(level, kQualityLevelKey); }

int32_t QualityManager::CountPedestrians() { return BaseProfile::ResolveValue<int32_t>(kMaxCountPedestriansKey, 7); }

QualityLvls QualityManager::QualityLvl() {
    switch (QualityLevel()) {
        case MidQualityLevelIndex: return QualityLvls::Mid;
        case HighQualityLevelIndex: return QualityLvls::High;
        case UltraQualityLevelIndex: return QualityLvls::Ultra;
        default: return QualityLvls::Low;
    }
}

}  // namespace game
