#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
RoutineScheduler* g_running = nullptr;
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in routine: unknown exception");
    }
}

namespace detail {
void SetWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    p.wait = kind;
    if (kind == WaitKind::Seconds || kind == WaitKind::RealSeconds) {
        RoutineScheduler* s = RoutineScheduler::Current();
        (void)s;
        const double now = kind == WaitKind::Seconds ? Time::GameTime() : Time::RealtimeSinceStartup();
        p.wakeAt = now + seconds;
    }
}
}  // namespace detail

bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s) {
        child.destroy();
        return false;
    }
    return s->StartChild(child, parent);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineScheduler* RoutineScheduler::Current() { return g_running; }

Component* RoutineScheduler::CurrentOwner() const {
    return current_ < entries_.size() ? entries_[current_].owner : nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.IsActiveAndEnabled() && !owner.Owner().ActiveInHierarchy()) {
        Log::Error("Routine can't be started on \"" + owner.Name() + "\": the object is inactive");
        h.destroy();
        return {};
    }
    Entry e;
    e.handle = h;
    e.owner = &owner;
    e.ownerId = owner.Id();
    e.id = nextId_++;
    h.promise().id = e.id;
    entries_.push_back(e);
    ++live_;
    ++owner.routineCount_;
    Resume(entries_.size() - 1);
    return RoutineHandle{e.id};
}

bool RoutineScheduler::StartChild(Routine::Handle child, Routine::Handle parent) {
    Component* owner = CurrentOwner();
    if (!owner) {
        child.destroy();
        return false;
    }
    Entry e;
    e.handle = child;
    e.owner = owner;
    e.ownerId = owner->Id();
    e.id = nextId_++;
    child.promise().id = e.id;
    entries_.push_back(e);
    ++live_;
    ++owner->routineCount_;
    parent.promise().wait = WaitKind::Routine;
    parent.promise().awaited = e.id;
    size_t parentIndex = current_;
    Resume(entries_.size() - 1);
    current_ = parentIndex;
    if (!IsRunning(RoutineHandle{e.id})) {
        parent.promise().wait = WaitKind::None;
        return false;  // finished at once: the parent goes on
    }
    return true;
}

size_t RoutineScheduler::Find(uint64_t id) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id && !entries_[i].done) return i;
    return SIZE_MAX;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return handle && Find(handle.id) != SIZE_MAX; }

void RoutineScheduler::Finish(size_t index) {
    Entry& e = entries_[index];
    if (e.done) return;
    e.done = true;
    dirty_ = true;
    --live_;
    if (Object::Resolve(e.ownerId)) --e.owner->routineCount_;
    Routine::Handle h = e.handle;
    e.handle = {};
    uint64_t id = e.id;
    if (h) h.destroy();
    // Wake routines that waited for this one; they run at the next wait point.
    for (auto& other : entries_)
        if (!other.done && other.handle && other.handle.promise().wait == WaitKind::Routine &&
            other.handle.promise().awaited == id)
            other.handle.promise().wait = WaitKind::None;
}

void RoutineScheduler::Resume(size_t index) {
    RoutineScheduler* previous = g_running;
    size_t previousCurrent = current_;
    g_running = this;
    current_ = index;
    ++depth_;
    Routine::Handle h = entries_[index].handle;
    h.promise().wait = WaitKind::None;
    h.resume();
    --depth_;
    g_running = previous;
    current_ = previousCurrent;
    // The entry may have moved if children were added; find it by id.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].handle == h && !entries_[i].done) {
            if (h.done()) Finish(i);
            break;
        }
    }
    if (depth_ == 0 && dirty_) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    size_t i = Find(handle.id);
    if (i != SIZE_MAX) Finish(i);
    if (depth_ == 0 && dirty_) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].done && entries_[i].owner == &owner && entries_[i].ownerId == owner.Id()) Finish(i);
    if (depth_ == 0 && dirty_) Compact();
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.done; }),
                   entries_.end());
    dirty_ = false;
}

void RoutineScheduler::Run(bool (*ready)(const Entry&, const Clock&)) {
    const size_t n = entries_.size();
    ++depth_;
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.done || !e.handle) continue;
        if (!Object::Resolve(e.ownerId)) {
            Finish(i);
            continue;
        }
        if (!ready(e, clock_)) continue;
        Resume(i);
    }
    --depth_;
    if (depth_ == 0 && dirty_) Compact();
}

void RoutineScheduler::RunPhysicsStepWaits() {
    Run([](const Entry& e, const Clock&) { return e.handle.promise().wait == WaitKind::PhysicsStep; });
}

void RoutineScheduler::RunFrameWaits() {
    Run([](const Entry& e, const Clock& c) {
        auto& p = e.handle.promise();
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return c.time >= p.wakeAt - 1e-9;
            case WaitKind::RealSeconds: return c.realtimeSinceStartup >= p.wakeAt - 1e-9;
            case WaitKind::Until: return p.predicate && p.predicate();
            case WaitKind::While: return !p.predicate || !p.predicate();
            default: return false;
        }
    });
}

void RoutineScheduler::RunEndOfFrameWaits() {
    Run([](const Entry& e, const Clock&) { return e.handle.promise().wait == WaitKind::EndOfFrame; });
}

bool WaitFor::await_ready() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return !s || !s->IsRunning(routine);
}

void WaitFor::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Routine;
    h.promise().awaited = routine.id;
}

}  // namespace engine
