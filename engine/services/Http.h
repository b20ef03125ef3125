#pragma once
// The web requests the game makes: a GET of an address, answered once, asynchronously, with
// the response text or the reason it failed. A request that takes longer than its timeout
// fails with "Request timeout".

#include <functional>
#include <string>

namespace engine {

struct HttpResponse {
    bool succeeded = false;
    std::string text;   // the body, on success
    std::string error;  // why it failed, otherwise
};

class HttpService {
public:
    virtual ~HttpService() = default;
    // `done` hears the answer exactly once; it may run on any thread.
    virtual void GetAsync(std::string url, float timeoutSeconds, std::function<void(HttpResponse)> done) = 0;
};

}  // namespace engine
