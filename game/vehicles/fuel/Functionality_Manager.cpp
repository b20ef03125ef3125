/*
 * Keeps two separate flows: a countdown that ends in the fuel offer, and a ramp button paid for by
 * a video or a stored credit. The countdown lives in timerRunning and the routine handle, which
 * change together, while the static panelShownForSession bars a second prompt. The popup's answers
 * come back through the events hooked in OnCreate. For ramps, the stored count decides whether a
 * press goes straight to TrySpawnRamp or through a video first; TrySpawnRamp then writes the count
 * back and refreshes the icons.
 */
#include "game/vehicles/fuel/Functionality_Manager.h"

#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/services/RewardType.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::Functionality_Manager, "Functionality_Manager");

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(show);
}

int32_t RampCredit() { return engine::Preferences().GetInt(Functionality_Manager::RampSpawnCountKey, 0); }

// The horizontal part of `v`, of unit length, or zero.
glm::vec3 Flat(const glm::vec3& v) { return engine::Vector::Normalized(glm::vec3(v.x, 0.f, v.z)); }

}  // namespace

void Functionality_Manager::OnCreate() {
    instance.Reset(this);
    UniversalPopup::FuelVideoWatched.Add(this, [this] { VideoWatched(); });
    UniversalPopup::FuelOfferDeclined.Add(this, [this] { RestartGameFun(); });
}

void Functionality_Manager::OnEnable() { SetRampAvailabilty_UI(); }

void Functionality_Manager::OnDisable() {
    // Routines end with the object: so does the countdown.
    fuelPanelCoroutine = {};
    // Left true, this would make StartFuelConsumptionForVehicle return early after the object is
    // enabled again.
    timerRunning = false;
}

void Functionality_Manager::OnDestroy() {
    // Cleared only while it still points here, so a manager that has since taken over stays
    // registered.
    if (instance.Get() == this) instance.Reset();
}

// --- The fuel prompt.

void Functionality_Manager::StartFuelConsumptionForVehicle() {
    // Repeated calls neither restart the delay nor run a second countdown.
    if (panelShownForSession || timerRunning) return;
    timerRunning = true;
    fuelPanelCoroutine = StartRoutine(FuelTimer());
    engine::Log::Info("START FUEL CONSUMPTION FOR SESSION");
}

engine::Routine Functionality_Manager::FuelTimer() {
    // Game time: the countdown stands still while play is paused.
    co_await engine::WaitSeconds{FuelPanelDelay};
    // Cleared before the popup opens, so an answer that reaches StopTimer finds nothing running
    // and does not stop this routine from within.
    timerRunning = false;
    fuelPanelCoroutine = {};
    panelShownForSession = true;
    if (GameManager* hub = GameManager::Instance()) hub->HandleUniversalPopup(true, nullptr, RewardType::Fuel);
}

bool Functionality_Manager::StopTimer() {
    if (!timerRunning) return false;
    StopRoutine(fuelPanelCoroutine);
    fuelPanelCoroutine = {};
    timerRunning = false;
    return true;
}

// Elapsed time is not kept: with a delay of 60, getting out after 50 seconds means the next drive
// waits the full 60 again.
void Functionality_Manager::StopFuelConsumptionForVehicle() {
    if (panelShownForSession) return;
    StopTimer();
    engine::Log::Info("STOP FUEL CONSUMPTION FOR SESSION");
}

void Functionality_Manager::WatchVideoFuel() {
    // The callback may run after this object is gone, so it holds a reference to check instead of
    // a bare `this`.
    const engine::Ref<Functionality_Manager> self(this);
    MyAdsScript::ShowRewardedVideo("Fuel_Refilling", [self] {
        if (Functionality_Manager* f = self.Get()) f->VideoWatched();
    });
}

void Functionality_Manager::VideoWatched() {
    if (StopTimer()) engine::Log::Info("STOP FUEL CONSUMPTION FOR SESSION watched video");
    if (GameManager* hub = GameManager::Instance()) hub->HandleUniversalPopup(false, nullptr, RewardType::None);
}

void Functionality_Manager::RestartGame() {
    // Play comes back with the scene: its start drops every pause.
    const engine::Ref<Functionality_Manager> self(this);
    if (KelmRemoteConfig::Inter_Fuel_refilling) MyAdsScript::ShowInterstatialAd("Inter_Fuel_refilling");
    // Checked again after the ad call, because everything below uses this object.
    if (!self.Get()) return;
    if (StopTimer()) engine::Log::Info("STOP FUEL CONSUMPTION FOR SESSION RestartGame");
    MyAdsScript::HideMrecAD();
    engine::World& world = Owner().GetWorld();
    // The static panelShownForSession outlives the reload, so the prompt does not return in the
    // restarted scene.
    engine::SceneLibrary::Of(world).Load(world.ActiveScene().Name());
}

void Functionality_Manager::RestartGameFun() { StopTimer(); }

// --- Speed ramps.

void Functionality_Manager::SetRampAvailabilty_UI() {
    const int32_t credit = RampCredit();
    Show(AdIcon, credit == 0);
    Show(QuantityIcon, credit != 0);
    if (credit != 0)
        if (engine::Text* text = QuantityText.Get()) text->SetText(std::to_string(credit));
}

void Functionality_Manager::SpawnRampBtn() {
    // The credit is not spent here: TrySpawnRamp zeroes it on placement and keeps it at 1 when
    // blocked.
    if (RampCredit() != 0) {
        TrySpawnRamp();
        return;
    }
    const engine::Ref<Functionality_Manager> self(this);
    MyAdsScript::ShowRewardedVideo("Speed_Boost_Pad", [self] {
        if (Functionality_Manager* f = self.Get()) f->TrySpawnRamp();
    });
}

void Functionality_Manager::TrySpawnRamp() {
    engine::SceneObject* hero = player.Get();
    engine::SceneObject* ramp = rampPrefab.Get();
    if (!hero || !ramp) {
        engine::Log::Warning("Functionality_Manager: no player or ramp template set; no ramp is placed");
        return;
    }
    const engine::Transform& at = hero->GetTransform();
    // Flattened and normalized, so a tilted camera still gives the full spawnDistance along the
    // ground.
    glm::vec3 d = cam.Get() ? Flat(cam->GetTransform().Forward()) : glm::vec3(0.f);
    // Looking straight up or down: ahead of the hero's facing instead.
    if (glm::dot(d, d) < 0.0001f) d = Flat(at.Forward());
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(Owner().GetWorld());
    engine::RaycastHit hit;
    const glm::vec3 from = at.Position() + glm::vec3(0.f, 0.5f, 0.f);
    // The sphere sweeps the whole path, so an obstacle 3 units ahead blocks a ramp meant for 12.
    // Without a physics world this check is skipped.
    if (physics && physics->SphereCast(from, checkRadius, d, &hit, spawnDistance, obstacleLayers)) {
        engine::Log::Info("❌ Ramp blocked by: " + (hit.collider ? hit.collider->Owner().Name() : std::string()));
        Show(RampSpawnBlockWarning, true);
        // Set, not incremented: repeated blocked attempts never build up more than one free
        // placement.
        engine::Preferences().SetInt(RampSpawnCountKey, 1);
        SetRampAvailabilty_UI();
        return;
    }
    engine::Preferences().SetInt(RampSpawnCountKey, 0);
    SetRampAvailabilty_UI();
    glm::vec3 p = at.Position() + d * spawnDistance;
    glm::vec3 up(0.f, 1.f, 0.f);
    // Starting 5 above the hero's height and reaching 20 down, the ray finds ground from 5 above
    // to 15 below him. On a miss the ramp stays at his height, upright.
    if (physics && physics->Raycast(p + glm::vec3(0.f, 5.f, 0.f), glm::vec3(0.f, -1.f, 0.f), &hit, 20.f, obstacleLayers)) {
        p = hit.point;
        up = hit.normal;
    }
    // The quarter turn applies first, about the ramp's own vertical axis, so the template's x axis
    // rather than its z axis lies along the direction of travel.
    const glm::quat rotation = engine::Quaternion::LookRotation(d, up) * engine::Quaternion::AngleAxis(90.f, glm::vec3(0.f, 1.f, 0.f));
    Owner().GetWorld().Instantiate(*ramp, p, rotation);
    MyAdsScript::LogEvent("Speed_Pad_clk");
}

}  // namespace game
