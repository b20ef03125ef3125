#pragma once
// The web requests on this machine: no network is used. Each address answers as it was told
// (`Answer`, `Fail`), after its delay in real seconds; an address that was told nothing fails
// with "Cannot resolve destination host". A delay past the request's timeout fails it with
// "Request timeout" when the timeout runs out. Answers come on a tick of the world's services.

#include <map>
#include <string>
#include <vector>

#include "engine/services/Http.h"

namespace engine {

class LocalHttp final : public HttpService {
public:
    void Answer(const std::string& url, std::string text, float delaySeconds = 0.f);
    void Fail(const std::string& url, std::string error, float delaySeconds = 0.f);

    void GetAsync(std::string url, float timeoutSeconds, std::function<void(HttpResponse)> done) override;

    // Advances the pending requests by `seconds` and delivers those that are due.
    void Update(float seconds);

    int RequestsMade() const { return requestsMade_; }
    size_t Pending() const { return pending_.size(); }

private:
    struct Reply {
        HttpResponse response;
        float delaySeconds = 0.f;
    };
    struct Request {
        HttpResponse response;
        float secondsLeft = 0.f;
        std::function<void(HttpResponse)> done;
    };
    std::map<std::string, Reply, std::less<>> replies_;
    std::vector<Request> pending_;
    int requestsMade_ = 0;
};

}  // namespace engine
