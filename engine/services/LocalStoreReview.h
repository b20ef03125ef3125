#pragma once
// The store review on this machine: no store is reached. A request is logged as
// "Store review requested" and a launch as "Store review launched"; each answers at the next
// tick of the world's services, with the error a test sets in `requestError` or
// `launchError` (empty: success).

#include <functional>
#include <string>
#include <vector>

#include "engine/services/StoreReview.h"

namespace engine {

class LocalStoreReview final : public StoreReviewService {
public:
    std::string requestError;
    std::string launchError;

    void RequestReviewFlow(std::function<void(const ReviewFlowAnswer&)> done) override;
    void LaunchReviewFlow(const std::string& info, std::function<void(const std::string&)> done) override;

    int Requests() const { return requests_; }
    int Launches() const { return launches_; }

    // Delivers the answers asked for before this tick.
    void Update();

private:
    std::vector<std::function<void()>> pending_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace engine
