#include "game/shell/QualityManager.h"

#include "engine/core/ComponentType.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/population/traffic/TrafficSlider.h"
#include "game/runtime/BaseProfile.h"

ENGINE_REGISTER_COMPONENT(game::QualityManager, "QualityManager");

namespace game {

namespace {
constexpr const char* kQualityLevelKey = "QualityLevel";
constexpr const char* kMaxCountPedestriansKey = "MaxCountPedestrians";
constexpr const char* kMaxCountVehiclesKey = "MaxCountVehicles";
}  // namespace

int32_t QualityManager::QualityLevel() { return BaseProfile::ResolveValue<int32_t>(kQualityLevelKey, UltraQualityLevelIndex); }

void QualityManager::SetQualityLevel(int32_t level) { BaseProfile::StoreValue<int32_t>(level, kQualityLevelKey); }

int32_t QualityManager::CountPedestrians() { return BaseProfile::ResolveValue<int32_t>(kMaxCountPedestriansKey, 7); }

int32_t QualityManager::CountVehicles() { return BaseProfile::ResolveValue<int32_t>(kMaxCountVehiclesKey, 4); }

void QualityManager::SetCountPedestrians(int32_t value) {
    BaseProfile::StoreValue<int32_t>(value > 7 ? 7 : value < 4 ? 3 : value, kMaxCountPedestriansKey);
    TrafficSlider::UpdteValue();
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->MaxCountPedestrians = 7;
}

void QualityManager::SetCountVehicles(int32_t value) {
    BaseProfile::StoreValue<int32_t>(value < 4 ? 3 : 4, kMaxCountVehiclesKey);
    TrafficSlider::UpdteValue();
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->MaxCountVehicles = 4;
}

QualityLvls QualityManager::QualityLvl() {
    switch (QualityLevel()) {
        case MidQualityLevelIndex: return QualityLvls::Mid;
        case HighQualityLevelIndex: return QualityLvls::High;
        case UltraQualityLevelIndex: return QualityLvls::Ultra;
        default: return QualityLvls::Low;
    }
}

}  // namespace game
