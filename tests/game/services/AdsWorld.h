#pragma once
// A world with the persistent services object (the ad controller, the analytics manager, the
// second banner network) over the local stand-ins, their switches back at their defaults.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/OutsideServices.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdConstants.h"
#include "game/services/AdController.h"
#include "game/services/AdsIds.h"
#include "game/services/CountryChecker.h"
#include "game/services/KelmAdmobManager.h"
#include "game/services/KelmAnalysisManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "support/TestWorld.h"

namespace testing_support {

class AdsWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Preferences().DeleteAll();
        game::KelmRemoteConfig::ResetToDefaults();
        game::AdConstants::ResetSwitches();
        game::CountryChecker::russiaCountry = false;
        game::AdController::gaveRewardAction = nullptr;
        outputLevel = engine::Log::OutputLevel();
    }
    void TearDown() override {
        WorldTest::TearDown();
        game::KelmRemoteConfig::ResetToDefaults();
        game::AdConstants::ResetSwitches();
        game::CountryChecker::russiaCountry = false;
        game::AdController::gaveRewardAction = nullptr;
        engine::Preferences().DeleteAll();
        engine::Log::SetOutputLevel(outputLevel);
    }
    engine::OutsideServices& Services() { return engine::OutsideServices::Of(*world); }
    engine::LocalAdNetwork& Network() { return *Services().LocalAds(); }

    // The services object; `start` runs the frames until the ad formats have loaded and the
    // first rewarded ad may show (two seconds after the service came up).
    engine::SceneObject& MakeServices(bool start = true) {
        engine::SceneObject& o = world->CreateObject("Services");
        controller = o.AddComponent<game::AdController>();
        analytics = o.AddComponent<game::KelmAnalysisManager>();
        second = o.AddComponent<game::KelmAdmobManager>();
        if (start) Seconds(4.f);
        return o;
    }
    // Frames of 1/60 s covering `seconds` of real (and, unpaused, game) time.
    void Seconds(float seconds) { Frames(int(seconds * 60.f + 0.5f)); }

    game::AdController* controller = nullptr;
    game::KelmAnalysisManager* analytics = nullptr;
    game::KelmAdmobManager* second = nullptr;
    engine::LogLevel outputLevel = engine::LogLevel::Info;
};

}  // namespace testing_support
