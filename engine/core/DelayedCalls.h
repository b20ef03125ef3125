#pragma once
// Delayed calls by name on a component: once after a delay, or repeating.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct Clock;

class DelayedCalls {
public:
    explicit DelayedCalls(const Clock& clock) : clock_(clock) {}

    void Add(Component& owner, std::string_view name, float delay, float repeatRate,
             std::function<void()> callback);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner) const;
    bool IsInvoking(const Component& owner, std::string_view name) const;
    void Run();  // once per frame
    size_t Count() const { return calls_.size(); }

private:
    struct Call {
        Component* owner;
        ObjectId ownerId;
        std::string name;
        double due;
        float repeat;  // <= 0: once
        std::function<void()> callback;  // empty: call the declared method `name`
        bool cancelled = false;
    };
    void Compact();
    const Clock& clock_;
    std::vector<Call> calls_;
    bool running_ = false;
};

}  // namespace engine
