/*
 * Turns a chosen quality into stored settings and pushes them to the running traffic and the
 * camera. Both ChangeQuality overloads pair a level with its far clip and end in SetQuality, which
 * sets the traffic densities, stores the level, writes the far clip preference and then raises
 * updateQuality. The settings live in the store rather than in the object, so the static getters
 * read them back on each call. OnCreate registers the manager, and OnStart runs the stored values
 * through the same path before it sets the camera.
 */
#include "game/shell/QualityManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/population/traffic/TrafficSlider.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/quality/WaitingPanelController.h"

ENGINE_REGISTER_COMPONENT(game::QualityManager, "QualityManager");

namespace game {

namespace {
// These strings are the names the values are saved under: after a renaming, the getters would miss
// what players have stored and return their defaults. The first four go through BaseProfile, while
// CamFar is written straight to the preferences.
constexpr const char* kQualityLevelKey = "QualityLevel";
constexpr const char* kFarClipPlaneKey = "FarClipPlane";
constexpr const char* kMaxCountPedestriansKey = "MaxCountPedestrians";
constexpr const char* kMaxCountVehiclesKey = "MaxCountVehicles";
constexpr const char* kCamFarKey = "CamFar";
}  // namespace

QualityManager& QualityManager::Instance() {
    QualityManager* manager = instance.Get();
    if (!manager) throw std::runtime_error("QualityManager is not initialized");
    return *manager;
}

int32_t QualityManager::QualityLevel() { return BaseProfile::ResolveValue<int32_t>(kQualityLevelKey, UltraQualityLevelIndex); }

void QualityManager::SetQualityLevel(int32_t level) { BaseProfile::StoreValue<int32_t>(level, kQualityLevelKey); }

int32_t QualityManager::FarClipPlane() { return BaseProfile::ResolveValue<int32_t>(kFarClipPlaneKey, 50); }

void QualityManager::SetFarClipPlane(int32_t value) { BaseProfile::StoreValue<int32_t>(value, kFarClipPlaneKey); }

int32_t QualityManager::CountPedestrians() { return BaseProfile::ResolveValue<int32_t>(kMaxCountPedestriansKey, 7); }

int32_t QualityManager::CountVehicles() { return BaseProfile::ResolveValue<int32_t>(kMaxCountVehiclesKey, 4); }

void QualityManager::SetCountPedestrians(int32_t value) {
    // Values 4 to 7 are kept, larger ones become 7 and smaller ones 3: 9 is stored as 7, 5 as 5
    // and 1 as 3.
    BaseProfile::StoreValue<int32_t>(value > 7 ? 7 : value < 4 ? 3 : value, kMaxCountPedestriansKey);
    TrafficSlider::UpdteValue();
    // Read back from the store rather than taken from the argument, so the traffic gets the
    // limited number.
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->MaxCountPedestrians = CountPedestrians();
}

void QualityManager::SetCountVehicles(int32_t value) {
    BaseProfile::StoreValue<int32_t>(value < 4 ? 3 : 4, kMaxCountVehiclesKey);
    TrafficSlider::UpdteValue();
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->MaxCountVehicles = CountVehicles();
}

QualityLvls QualityManager::QualityLvl() {
    switch (QualityLevel()) {
        case MidQualityLevelIndex: return QualityLvls::Mid;
        case HighQualityLevelIndex: return QualityLvls::High;
        case UltraQualityLevelIndex: return QualityLvls::Ultra;
        default: return QualityLvls::Low;
    }
}

void QualityManager::ChangeQuality(QualityLvls lvl, bool setNow) {
    switch (lvl) {
        case QualityLvls::Low: SetQuality(LowQualityLevelIndex, LowQualityClipPlane, setNow); break;
        case QualityLvls::Mid: SetQuality(MidQualityLevelIndex, MidQualityClipPlane, setNow); break;
        case QualityLvls::High: SetQuality(HighQualityLevelIndex, HighQualityClipPlane, setNow); break;
        case QualityLvls::Ultra: SetQuality(UltraQualityLevelIndex, UltraQualityClipPlane, setNow); break;
        default: break;
    }
}

void QualityManager::ChangeQuality(int32_t level, bool setNow) {
    switch (level) {
        case MidQualityLevelIndex: SetQuality(level, MidQualityClipPlane, setNow); break;
        case HighQualityLevelIndex: SetQuality(level, HighQualityClipPlane, setNow); break;
        case UltraQualityLevelIndex: SetQuality(level, UltraQualityClipPlane, setNow); break;
        // Passes the constant and not `level`, so an unknown number such as 2 or 12 is stored as
        // 6.
        default: SetQuality(LowQualityLevelIndex, LowQualityClipPlane, setNow); break;
    }
}

void QualityManager::SetQuality(int32_t level, int32_t farClip, bool change) {
    // The callback only logs. The settings below are stored without waiting for the panel.
    if (change)
        if (WaitingPanelController* waiting = WaitingPanelController::Instance())
            waiting->StartWaiting([] { engine::Log::Info("quality_changed"); });
    ChangeTrafficDensity(level);
    SetQualityLevel(level);
    engine::Log::Info("quality_set");
    // The far clip goes to the CamFar preference alone; the FarClipPlane key and the camera are
    // left to ChangeCameraCliping and ApplyCameraCliping.
    engine::Preferences().SetInt(kCamFarKey, farClip);
    engine::Preferences().Flush();
    // Raised last, so a listener that reads the level or the densities gets the new ones.
    if (!updateQuality.Empty()) updateQuality.Invoke();
}

void QualityManager::ChangeTrafficDensity(int32_t qualityLevel) {
    // The low level overwrites the stored densities. From 7 pedestrians and 4 cars it stores 3 and
    // 3, and a later change to a higher level starts from those.
    if (qualityLevel == LowQualityLevelIndex) {
        SetCountPedestrians(3);
        SetCountVehicles(3);
        return;
    }
    // Storing a density over itself is not idle: it brings an out-of-range value back into range
    // and hands the number to the traffic now running.
    SetCountPedestrians(CountPedestrians());
    SetCountVehicles(CountVehicles());
}

void QualityManager::ApplyCameraCliping(int32_t farClip) {
    engine::Camera* camera = nullptr;
    // The camera manager's camera comes first and the engine's main camera is the fallback; with
    // neither, nothing is set.
    if (CameraManager* cameras = CameraManager::Instance()) camera = cameras->GetCamera();
    if (!camera) camera = engine::Camera::Main();
    if (camera) camera->FarClipPlane = float(farClip);
}

void QualityManager::ChangeCameraCliping(float farClip) {
    ApplyCameraCliping(int32_t(farClip));
    SetFarClipPlane(int32_t(farClip));
}

void QualityManager::OnCreate() { instance.Reset(this); }

void QualityManager::OnStart() {
    // With nothing stored, this stores level 9 with densities 7 and 4, and puts 50 in CamFar; the
    // call below then gives the camera 100, the lower end of the range.
    SetQuality(QualityLevel(), FarClipPlane(), true);
    // A view distance stored by an older slider, or the first start's default, is held in the
    // slider's range; the stored value itself stays as it is.
    ApplyCameraCliping(int32_t(std::clamp(float(FarClipPlane()), MinViewDistance, MaxViewDistance)));
}

void QualityManager::OnDestroy() {
    // A newer manager may have registered itself before this one is destroyed, and its
    // registration must stay.
    if (instance.Get() == this) instance.Reset(nullptr);
}

}  // namespace game
