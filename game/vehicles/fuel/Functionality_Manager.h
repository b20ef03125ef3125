#pragma once
// Two small driving features that run on rewarded videos. The fuel prompt: there is no fuel
// level, but after FuelPanelDelay seconds of driving one vehicle without getting out, play
// pauses and the offer panel says the fuel is out: a watched video refills it and play goes
// on, declining restarts the game scene; it comes at most once a run of the game. The speed
// ramps: a button puts a ramp on the ground 12 m ahead of the hero, in the camera's direction,
// for a video or for a credit left by a placement that was blocked.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

class Functionality_Manager : public engine::Component {
public:
    // The preference-store count of free ramp placements (0 or 1).
    static constexpr const char* RampSpawnCountKey = "RampSpawnCount";

    float FuelPanelDelay = 0.f;
    engine::RoutineHandle fuelPanelCoroutine;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> cam;
    engine::TemplateRef rampPrefab;
    float spawnDistance = 12.f;
    float checkRadius = 2.5f;
    uint32_t obstacleLayers = 0;
    engine::Ref<engine::SceneObject> RampSpawnBlockWarning;
    engine::Ref<engine::Button> RampSpawnBtn;
    engine::Ref<engine::SceneObject> AdIcon;
    engine::Ref<engine::SceneObject> QuantityIcon;
    engine::Ref<engine::Text> QuantityText;
    float rampHeightOffset = 1.f;

    static inline engine::Ref<Functionality_Manager> instance;
    // The fuel prompt has been shown this run of the game.
    static inline bool panelShownForSession = false;

    // Drive starts the countdown, getting out stops it.
    void StartFuelConsumptionForVehicle();
    void StopFuelConsumptionForVehicle();
    // Whether the countdown runs.
    bool FuelTimerRunning() const { return timerRunning; }

    void WatchVideoFuel();
    // The refill video was watched: the countdown stops and play goes on.
    void VideoWatched();
    void RestartGame();
    // The offer was declined (the panel restarts the scene): the countdown stops.
    void RestartGameFun();

    void SetRampAvailabilty_UI();
    void SpawnRampBtn();
    // Places a ramp ahead, or leaves a credit when the place is blocked.
    void TrySpawnRamp();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FuelPanelDelay", &Functionality_Manager::FuelPanelDelay);
        v.Field("player", &Functionality_Manager::player);
        v.Field("cam", &Functionality_Manager::cam);
        v.Field("rampPrefab", &Functionality_Manager::rampPrefab);
        v.Field("spawnDistance", &Functionality_Manager::spawnDistance);
        v.Field("checkRadius", &Functionality_Manager::checkRadius);
        v.Field("obstacleLayers", &Functionality_Manager::obstacleLayers);
        v.Field("RampSpawnBlockWarning", &Functionality_Manager::RampSpawnBlockWarning);
        v.Field("RampSpawnBtn", &Functionality_Manager::RampSpawnBtn);
        v.Field("AdIcon", &Functionality_Manager::AdIcon);
        v.Field("QuantityIcon", &Functionality_Manager::QuantityIcon);
        v.Field("QuantityText", &Functionality_Manager::QuantityText);
        v.Field("rampHeightOffset", &Functionality_Manager::rampHeightOffset);
        v.Method("WatchVideoFuel", &Functionality_Manager::WatchVideoFuel);
        v.Method("RestartGame", &Functionality_Manager::RestartGame);
        v.Method("SpawnRampBtn", &Functionality_Manager::SpawnRampBtn);
    }

private:
    engine::Routine FuelTimer();
    // Stops a running countdown; whether one ran.
    bool StopTimer();
    bool timerRunning = false;
};

}  // namespace game
