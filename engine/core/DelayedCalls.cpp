/*
 * Keeps delayed calls in one list and runs those that are due by the clock. Add appends a call,
 * Cancel only marks it, and Compact removes the marked ones. While Run walks the list by index,
 * Cancel leaves the removal to the end of that run, so positions hold. An owner's invokeCount_
 * follows its uncancelled calls.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

void DelayedCalls::Add(Component& owner, std::string_view name, float delay, float repeatRate,
                       std::function<void()> callback) {
    if (!owner.Owner().ActiveInHierarchy()) {
        Log::Warning("Delayed call \"" + std::string(name) + "\" on inactive object \"" + owner.Name() + "\" ignored");
        return;
    }
    if (!callback) {
        bool known = false;
        for (const auto& m : owner.Type().methodNames()) known = known || m == name;
        if (!known) {
            Log::Error("Delayed call: " + owner.Type().name + " has no method \"" + std::string(name) + "\"");
            return;
        }
    }
    // A negative delay counts as 0: at time 10, a delay of -2 is due at 10.
    calls_.push_back(Call{&owner, owner.Id(), std::string(name), clock_.time + std::max(0.f, delay), repeatRate,
                          std::move(callback)});
    ++owner.invokeCount_;
}

void DelayedCalls::Cancel(const Component& owner) {
    for (auto& c : calls_)
        if (!c.cancelled && c.ownerId == owner.Id()) {
            c.cancelled = true;
            --c.owner->invokeCount_;
        }
    if (!running_) Compact();
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
    for (auto& c : calls_)
        if (!c.cancelled && c.ownerId == owner.Id() && c.name == name) {
            c.cancelled = true;
            --c.owner->invokeCount_;
        }
    if (!running_) Compact();
}

bool DelayedCalls::IsInvoking(const Component& owner) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.ownerId == owner.Id()) return true;
    return false;
}

bool DelayedCalls::IsInvoking(const Component& owner, std::string_view name) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.ownerId == owner.Id() && c.name == name) return true;
    return false;
}

void DelayedCalls::Compact() {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

void DelayedCalls::Run() {
    if (calls_.empty()) return;
    running_ = true;
    // Calls added by a callback land past this count and wait for the next run.
    const size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled) continue;
        // The owner is gone, so its pointer must not be used, not even to lower its count.
        if (!Object::Resolve(calls_[i].ownerId)) {
            calls_[i].cancelled = true;
            continue;
        }
        if (clock_.time < calls_[i].due - 1e-9) continue;
        // Copy what the call needs: the callback may add calls and grow the vector.
        Component* owner = calls_[i].owner;
        std::string name = calls_[i].name;
        std::function<void()> cb = calls_[i].callback;
        if (calls_[i].repeat > 0) {
            // Stepping from the due time, not the clock, keeps the rhythm: due at 1 with rate 0.5
            // and reached at 2.2, it is next due at 1.5 and catches up one call per run.
            calls_[i].due += calls_[i].repeat;
        } else {
            // Marked before it runs, so a Cancel from inside the callback cannot lower the count
            // twice.
            calls_[i].cancelled = true;
            --owner->invokeCount_;
        }
        // A disabled component still gets its calls while its object is active; on an inactive
        // object this turn is lost.
        if (!owner->IsActiveAndEnabled() && !owner->Owner().ActiveInHierarchy()) continue;
        owner->Owner().GetWorld().Guard("delayed call", owner, [&] {
            if (cb) cb();
            else owner->CallMethod(name);
        });
    }
    running_ = false;
    Compact();
}

}  // namespace engine
