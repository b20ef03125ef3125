/*
 * Listens to four AdController events while enabled and answers them. OnCreate settles which copy
 * is the registered one, OnEnable hooks up only that copy, and OnDisable undoes it. The rating
 * event opens a dialog template, the remote-settings event runs matching entries through
 * WholeNumber into dummyDefaultRemoteValue, and the two reward events are only logged.
 */
#include "game/services/rating/PluginCallbacksTest.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/services/AdConstants.h"
#include "game/services/AdController.h"
#include "game/services/AdsManager.h"

ENGINE_REGISTER_COMPONENT(game::PluginCallbacksTest, "PluginCallbacksTest");

namespace game {

namespace {

// A remote value read as a number and cut to a whole one; an error text for anything else,
// a number beyond the 32-bit range included.
std::optional<int32_t> WholeNumber(std::string_view text, std::string& error) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes no leading plus, so it is dropped first: "+5" reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12abc" fails, and isfinite turns away "inf" and "nan",
    // which from_chars accepts.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        error = "\"" + std::string(text.substr(0, 64)) + "\" is not a number";
        return std::nullopt;
    }
    // Cut toward zero before the range test: 3.9 gives 3, -3.9 gives -3, and 2147483647.9 still
    // fits. A double holds both 32-bit limits exactly, and the test keeps the final cast defined.
    const double cut = std::trunc(value);
    if (cut < double(std::numeric_limits<int32_t>::min()) || cut > double(std::numeric_limits<int32_t>::max())) {
        error = std::string(text.substr(0, 64)) + " is beyond the range of a whole number";
        return std::nullopt;
    }
    return int32_t(cut);
}

}  // namespace

PluginCallbacksTest* PluginCallbacksTest::Instance() {
    PluginCallbacksTest* p = instance.Get();
    if (!p) engine::Log::Error("AdController instance is null. Make sure the instance is initialized before accessing it.");
    return p;
}

void PluginCallbacksTest::OnCreate() {
    // The whole owner object goes, not just this component. The return leaves the first copy
    // registered, which is what makes OnEnable pass this one by.
    if (instance.Get() && instance.Get() != this) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    instance.Reset(this);
}

void PluginCallbacksTest::OnEnable() {
    // A second copy on its way out answers nothing meanwhile.
    if (instance.Get() != this || subscribed_) return;
    // Kept so that repeated enabling does not add the handlers twice, and so that OnDisable
    // removes only what was added.
    subscribed_ = true;
    AdController::reviewDialogMethod.Add(this, &PluginCallbacksTest::promptReviewDialog);
    AdController::noRewardedVideoMethod.Add(this, &PluginCallbacksTest::NoRewardedVideo);
    AdController::cancelRewardedAdMethod.Add(this, &PluginCallbacksTest::CancelRewardedAd);
    AdController::onFirebaseRemoteConfigSuccess.Add(this, &PluginCallbacksTest::OnRemoteDataFetched);
}

void PluginCallbacksTest::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    AdController::reviewDialogMethod.Remove(this, &PluginCallbacksTest::promptReviewDialog);
    AdController::noRewardedVideoMethod.Remove(this, &PluginCallbacksTest::NoRewardedVideo);
    AdController::cancelRewardedAdMethod.Remove(this, &PluginCallbacksTest::CancelRewardedAd);
    AdController::onFirebaseRemoteConfigSuccess.Remove(this, &PluginCallbacksTest::OnRemoteDataFetched);
}

void PluginCallbacksTest::promptReviewDialog() {
    // Without AdConstants' consent no dialog is opened and the ad below is not hidden.
    if (!AdConstants::shouldDisplayRateMenu()) return;
    engine::Log::Info("Rate event called");
    // A square screen counts as landscape.
    const bool portrait = engine::Screen::Height() > engine::Screen::Width();
    engine::World& world = Owner().GetWorld();
    if (engine::SceneObject* dialog = engine::TemplateLibrary::Of(world).Find(portrait ? PortraitDialog : LandscapeDialog))
        world.Instantiate(*dialog);
    else
        engine::Log::Warning(std::string("Rate dialog: no template \"") + (portrait ? PortraitDialog : LandscapeDialog) +
                             "\", nothing shown");
    if (AdController::instance.Get()) AdsManager::HideMRecAD();
}

void PluginCallbacksTest::NoRewardedVideo() {
    engine::Log::Info(
        "=========================================================== No "
        "Rewards===========================================================");
}

void PluginCallbacksTest::CancelRewardedAd() { engine::Log::Info("========== Cancel Reward ================="); }

void PluginCallbacksTest::EarnedReward() { engine::Log::Info("========== Earned Reward ================="); }

void PluginCallbacksTest::OnRemoteDataFetched(const std::map<std::string, std::string>& values) {
    engine::Log::Info("==============> Firebase Data Fetched => User Side <==============");
    for (const auto& [key, value] : values) {
        // The entry's key is looked for inside dummyRemoteKey, not the other way round: with
        // "level_cap" set there, entries named "cap", "level" and "level_cap" all match. The map
        // runs in key order, so the last match that parses wins, here "level_cap".
        if (dummyRemoteKey.find(key) == std::string::npos) continue;
        std::string error;
        // A value that does not parse is logged and leaves the earlier number in place.
        if (const std::optional<int32_t> number = WholeNumber(value, error)) dummyDefaultRemoteValue = *number;
        else engine::Log::Error("Error Occur: " + error);
    }
}

}  // namespace game
