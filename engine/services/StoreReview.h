#pragma once
// The store's in-app review: the game asks for a review flow, and once the store hands one
// over, launches it (the store decides whether its rating sheet really shows). Both steps
// answer once, perhaps on a later frame; an answer with an error names it.

#include <functional>
#include <string>

namespace engine {

struct ReviewFlowAnswer {
    std::string error;  // empty on success
    std::string info;   // what the store needs to launch the flow
};

class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    virtual void RequestReviewFlow(std::function<void(const ReviewFlowAnswer&)> done) = 0;
    // `done` hears the error's name, empty when the flow ran.
    virtual void LaunchReviewFlow(const std::string& info, std::function<void(const std::string&)> done) = 0;
};

}  // namespace engine
