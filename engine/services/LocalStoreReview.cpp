/*
 * Each call queues a closure that already holds its answer, and Update runs the queued closures in
 * the order they were asked for; no callback runs inside the call itself.
 */
#include "engine/services/LocalStoreReview.h"

#include <utility>

#include "engine/platform/Log.h"

namespace engine {

void LocalStoreReview::RequestReviewFlow(std::function<void(const ReviewFlowAnswer&)> done) {
    ++requests_;
    Log::Info("Store review requested");
    // The error text is copied here, so changing requestError afterwards affects later requests
    // only.
    pending_.push_back([done = std::move(done), answer = ReviewFlowAnswer{requestError, "local-review"}] {
        if (done) done(answer);
    });
}

void LocalStoreReview::LaunchReviewFlow(const std::string&, std::function<void(const std::string&)> done) {
    ++launches_;
    Log::Info("Store review launched");
    pending_.push_back([done = std::move(done), error = launchError] {
        if (done) done(error);
    });
}

void LocalStoreReview::Update() {
    // An answer may ask again: that one waits for the next tick.
    std::vector<std::function<void()>> due;
    due.swap(pending_);
    for (auto& answer : due) answer();
}

}  // namespace engine
