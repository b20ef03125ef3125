#pragma once
// Resumable routines: C++20 coroutines started on a component.
//
//   Routine Blink() {
//       co_await WaitSeconds{0.5f};
//       co_await NextFrame{};
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It ends when its component's object is
// deactivated or destroyed, or when it is stopped; a routine that ends itself (stops its own
// routines, switches its object off) goes on to its next wait and ends there.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t {
    None,          // runnable now
    NextFrame,     // after the per-frame hooks of the next frame
    PhysicsStep,   // after the next physics step
    EndOfFrame,    // after the after-frame hooks
    Seconds,       // scaled game time
    RealSeconds,   // wall time, also while paused
    Until,         // predicate true (checked each frame)
    While,         // predicate false
    Routine,       // another routine finished
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;  // length of a timed wait, from the moment it begins
        std::function<bool()> predicate;
        uint64_t awaited = 0;  // routine id waited on
        uint64_t id = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

    // co_await of a routine inside a routine: start it on the same component and wait for it.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle h_{};
};

namespace detail {
void SetWait(Routine::promise_type& p, WaitKind kind, double seconds);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::PhysicsStep, 0); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().predicate = std::move(predicate);
        detail::SetWait(h.promise(), WaitKind::Until, 0);
    }
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().predicate = std::move(predicate);
        detail::SetWait(h.promise(), WaitKind::While, 0);
    }
    void await_resume() const noexcept {}
};
// Waits for a routine started elsewhere.
struct WaitFor {
    RoutineHandle routine;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
