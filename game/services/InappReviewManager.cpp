#include "game/services/InappReviewManager.h"

#include <memory>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdConstants.h"

ENGINE_REGISTER_COMPONENT(game::InappReviewManager, "InappReviewManager");

namespace game {

namespace {

// One step's answer, kept apart from the routine: the store may answer after the manager went.
struct StepAnswer {
    bool done = false;
    std::string error;
    std::string info;
};

// The store's answers land in `answer`, which outlives the routine that waits for them.
void AskForFlow(engine::StoreReviewService& store, const std::shared_ptr<StepAnswer>& answer) {
    store.RequestReviewFlow([answer](const engine::ReviewFlowAnswer& a) {
        answer->error = a.error;
        answer->info = a.info;
        answer->done = true;
    });
}

void LaunchFlow(engine::StoreReviewService& store, const std::string& info, const std::shared_ptr<StepAnswer>& answer) {
    store.LaunchReviewFlow(info, [answer](const std::string& error) {
        answer->error = error;
        answer->done = true;
    });
}

engine::StoreReviewService& Store(engine::Component& c) { return engine::OutsideServices::Of(c.Owner().GetWorld()).StoreReview(); }

}  // namespace

void InappReviewManager::showRateMenu() { StartRoutine(requireRate()); }

engine::Routine InappReviewManager::requireRate() {
    co_await engine::WaitRealSeconds{0.1f};
    const auto request = std::make_shared<StepAnswer>();
    AskForFlow(Store(*this), request);
    // The wait looks through a plain pointer: the answer is held by `request` meanwhile.
    const StepAnswer* requested = request.get();
    co_await engine::WaitUntil{[requested] { return requested->done; }};
    if (!request->error.empty()) {
        engine::Log::Info(AdConstants::Colorize(request->error, "orange", false));
        co_return;
    }
    const auto launch = std::make_shared<StepAnswer>();
    LaunchFlow(Store(*this), request->info, launch);
    const StepAnswer* launched = launch.get();
    co_await engine::WaitUntil{[launched] { return launched->done; }};
    if (!launch->error.empty()) {
        engine::Log::Info(AdConstants::Colorize(launch->error, "orange", false));
        co_return;
    }
    engine::Log::Info(AdConstants::Colorize("Rate Us operation successfull", "green", false));
}

}  // namespace game
