/*
 * Plays back prepared replies to web requests. `GetAsync` settles the response and its waiting
 * time at once, and `Update` counts the time down and calls back. A reply changed afterwards does
 * not touch requests already pending.
 */
#include "engine/services/LocalHttp.h"

#include <algorithm>
#include <utility>

namespace engine {

// Replaces whatever the address was told before, a failure included.
void LocalHttp::Answer(const std::string& url, std::string text, float delaySeconds) {
    replies_[url] = Reply{HttpResponse{true, std::move(text), {}}, delaySeconds};
}

void LocalHttp::Fail(const std::string& url, std::string error, float delaySeconds) {
    replies_[url] = Reply{HttpResponse{false, {}, std::move(error)}, delaySeconds};
}

void LocalHttp::GetAsync(std::string url, float timeoutSeconds, std::function<void(HttpResponse)> done) {
    ++requestsMade_;
    Request r;
    r.done = std::move(done);
    auto it = replies_.find(url);
    if (it == replies_.end()) {
        r.response = HttpResponse{false, {}, "Cannot resolve destination host"};
    } else {
        r.response = it->second.response;
        r.secondsLeft = std::max(0.f, it->second.delaySeconds);
    }
    // A delay of 10 with a timeout of 3 fails after 3 seconds; a delay equal to the timeout still
    // answers. A timeout of 0 or less sets no limit.
    if (timeoutSeconds > 0.f && r.secondsLeft > timeoutSeconds) {
        r.response = HttpResponse{false, {}, "Request timeout"};
        r.secondsLeft = timeoutSeconds;
    }
    pending_.push_back(std::move(r));
}

void LocalHttp::Update(float seconds) {
    std::vector<Request> due;
    for (auto& r : pending_) r.secondsLeft -= seconds;
    // The stable split keeps the order of asking, so requests due in the same tick answer in that
    // order, even if one ran out earlier than another.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [](const Request& r) { return r.secondsLeft > 0.f; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    // A listener may make new requests: they wait for the next tick.
    for (auto& r : due)
        if (r.done) r.done(std::move(r.response));
}

}  // namespace engine
