/*
 * Runs coroutines in numbered slots, each belonging to a component. Start and StartChild take a
 * slot and call Resume, which runs the coroutine to its next suspension; Schedule then reads the
 * wait left in the promise and files the slot in a queue, a timer heap or another slot's waiter
 * list. The Run functions resume what is due at each wait point. Items of an ended routine stay
 * queued: each carries the slot's waitSeq from when it was filed, and Valid rejects it once that
 * number has moved on. Finish ends a routine, Free destroys its frame.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
RoutineScheduler* g_running = nullptr;

void LogRoutineException(const char* what) { Log::Error(std::string("Exception in routine: ") + what); }

// Equal times keep the order in which their waits began.
template <class T>
bool Later(const T& a, const T& b) {
    // The standard heap functions keep the greatest element in front, so ordering by "later" puts
    // the earliest deadline there. Of two waits due at 5.0 with orders 3 and 4, order 3 comes out
    // first.
    return a.at != b.at ? a.at > b.at : a.order > b.order;
}
}  // namespace

// The exception goes no further than the log: the coroutine then reaches its final suspend point,
// so Resume sees it done and finishes it like one that returned, waking its waiters.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        LogRoutineException(e.what());
    } catch (...) {
        LogRoutineException("unknown exception");
    }
}

namespace detail {
void SetWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    p.wait = kind;
    p.seconds = seconds;
}
}  // namespace detail

bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineScheduler* s = RoutineScheduler::Current();
    // Outside a run nothing would resume the child, and its Routine has already released the
    // handle, so it is destroyed by hand; returning false lets the parent go straight on.
    if (!s) {
        child.destroy();
        return false;
    }
    return s->StartChild(child, parent);
}

bool WaitFor::await_ready() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return !s || !s->IsRunning(routine);
}

void WaitFor::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Routine;
    h.promise().awaited = routine.id;
}

// ---------------------------------------------------------------- timers

void RoutineScheduler::TimerHeap::Push(double at, int32_t slot, uint32_t seq) {
    items.push_back(Timed{at, pushed++, slot, seq});
    std::push_heap(items.begin(), items.end(), Later<Timed>);
}

RoutineScheduler::Timed RoutineScheduler::TimerHeap::Pop() {
    std::pop_heap(items.begin(), items.end(), Later<Timed>);
    Timed t = items.back();
    items.pop_back();
    return t;
}

void RoutineScheduler::Tidy(TimerHeap& heap) {
    // A rebuild passes over the whole heap, so it waits until at least 64 items are stale and they
    // make up half of it: 64 of 128 triggers it, 64 of 129 does not.
    if (heap.stale < 64 || heap.stale * 2 < heap.items.size()) return;
    std::erase_if(heap.items, [&](const Timed& t) { return !Valid(Item{t.slot, t.seq}); });
    std::make_heap(heap.items.begin(), heap.items.end(), Later<Timed>);
    heap.stale = 0;
}

// ---------------------------------------------------------------- slots

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        Routine::Handle h = std::exchange(e.handle, {});
        if (h) h.destroy();
    }
}

RoutineScheduler* RoutineScheduler::Current() { return g_running; }

Component* RoutineScheduler::CurrentOwner() const {
    return current_ != kNone ? entries_[size_t(current_)].owner : nullptr;
}

uint64_t RoutineScheduler::IdOf(int32_t slot) const {
    // Slot plus one fills the low half, so no id is zero; the generation fills the high half. Slot
    // 4 in generation 2 gives 0x200000005.
    return (uint64_t(entries_[size_t(slot)].generation) << 32) | uint32_t(slot + 1);
}

int32_t RoutineScheduler::SlotOf(RoutineHandle handle) const {
    const uint64_t low = handle.id & 0xffffffffu;
    if (low == 0 || low > entries_.size()) return kNone;
    const int32_t slot = int32_t(low - 1);
    const Entry& e = entries_[size_t(slot)];
    if (!e.used || e.ended || e.generation != uint32_t(handle.id >> 32)) return kNone;
    return slot;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return SlotOf(handle) != kNone; }

bool RoutineScheduler::Valid(const Item& item) const {
    const Entry& e = entries_[size_t(item.slot)];
    // An item counts only for the wait it was queued for. A routine marked running is already on
    // the stack and must not be resumed again.
    return e.used && !e.ended && !e.running && e.waitSeq == item.seq;
}

int32_t RoutineScheduler::Allocate(Component& owner, Routine::Handle h) {
    int32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = int32_t(entries_.size());
        entries_.emplace_back();
    }
    // generation and waitSeq are not reset: they keep counting from one occupant to the next, so
    // handles and queue items of the slot's previous routine do not match the new one.
    Entry& e = entries_[size_t(slot)];
    e.handle = h;
    e.owner = &owner;
    e.ownerId = owner.Id();
    e.used = true;
    e.ended = false;
    e.running = false;
    e.queued = WaitKind::None;
    e.firstWaiter = e.awaitedSlot = e.waitPrev = e.waitNext = kNone;
    e.ownerPrev = kNone;
    e.ownerNext = owner.routineHead_;
    if (e.ownerNext != kNone) entries_[size_t(e.ownerNext)].ownerPrev = slot;
    owner.routineHead_ = slot;
    h.promise().id = IdOf(slot);
    ++live_;
    return slot;
}

// Expects Finish to have unlinked the routine already. The slot is open for reuse before the frame
// is destroyed, so a local's destructor may start a routine that lands in this very slot; e must
// not be touched after that.
void RoutineScheduler::Free(int32_t slot) {
    Entry& e = entries_[size_t(slot)];
    Routine::Handle h = std::exchange(e.handle, {});
    e.used = false;
    e.owner = nullptr;
    ++e.generation;
    ++e.waitSeq;
    free_.push_back(slot);
    // Last: what the frame's locals do on destruction finds the scheduler in order.
    if (h) h.destroy();
}

void RoutineScheduler::UnlinkWaiter(Entry& e) {
    if (e.awaitedSlot == kNone) return;
    if (e.waitPrev != kNone) entries_[size_t(e.waitPrev)].waitNext = e.waitNext;
    else entries_[size_t(e.awaitedSlot)].firstWaiter = e.waitNext;
    if (e.waitNext != kNone) entries_[size_t(e.waitNext)].waitPrev = e.waitPrev;
    e.awaitedSlot = e.waitPrev = e.waitNext = kNone;
}

void RoutineScheduler::Wake(int32_t slot) {
    Entry& e = entries_[size_t(slot)];
    e.queued = WaitKind::None;
    ready_.push_back(Item{slot, ++e.waitSeq});
}

// ---------------------------------------------------------------- start, stop, resume

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Refused only when both tests fail: a disabled component on an active object can still start
    // routines.
    if (!owner.IsActiveAndEnabled() && !owner.Owner().ActiveInHierarchy()) {
        Log::Error("Routine can't be started on \"" + owner.Name() + "\": the object is inactive");
        h.destroy();
        return {};
    }
    const int32_t slot = Allocate(owner, h);
    // Taken before the run, since a routine that finishes at once frees its slot and moves the
    // generation on; the handle returned then reads as not running.
    const RoutineHandle handle{IdOf(slot)};
    Resume(slot);
    return handle;
}

// Returns what await_suspend needs: true keeps the parent suspended, false lets it go on at once.
// The child's first run is nested inside the parent's Resume, which is why current_ names the
// parent here.
bool RoutineScheduler::StartChild(Routine::Handle child, Routine::Handle parent) {
    const int32_t parentSlot = current_;
    if (parentSlot == kNone || entries_[size_t(parentSlot)].ended ||
        !Object::Resolve(entries_[size_t(parentSlot)].ownerId)) {
        // Nothing to run it on, or the parent was ended during this run: the parent stops here.
        child.destroy();
        // A parent whose owner is gone still has wait None, so Schedule puts it in frame_ and
        // RunItems finishes it there without resuming it.
        return parentSlot != kNone;
    }
    const int32_t slot = Allocate(*entries_[size_t(parentSlot)].owner, child);
    const RoutineHandle handle{IdOf(slot)};
    Resume(slot);
    if (entries_[size_t(parentSlot)].ended) return true;  // the child ended its parent
    if (!IsRunning(handle)) return false;                 // finished at once: the parent goes on
    parent.promise().wait = WaitKind::Routine;
    parent.promise().awaited = handle.id;
    return true;
}

void RoutineScheduler::Resume(int32_t slot) {
    // Runs nest when a routine starts another, so the outer scheduler and slot are kept here and
    // restored afterwards.
    RoutineScheduler* previous = g_running;
    const int32_t previousCurrent = current_;
    g_running = this;
    current_ = slot;
    Routine::Handle h;
    {
        Entry& e = entries_[size_t(slot)];
        h = e.handle;
        e.running = true;
        e.queued = WaitKind::None;
        ++e.waitSeq;
    }
    h.promise().wait = WaitKind::None;
    h.resume();
    g_running = previous;
    current_ = previousCurrent;
    // Looked up again because the run may have started routines and added to entries_.
    Entry& e = entries_[size_t(slot)];
    e.running = false;
    if (e.ended) Free(slot);  // ended during its own run: freed now that it has suspended
    else if (h.done()) Finish(slot);
    else Schedule(slot);
}

void RoutineScheduler::Schedule(int32_t slot) {
    Entry& e = entries_[size_t(slot)];
    const Routine::promise_type& p = e.handle.promise();
    const uint32_t seq = ++e.waitSeq;
    e.queued = p.wait;
    switch (p.wait) {
        case WaitKind::None:  // suspended by something else: tried again next frame
        case WaitKind::NextFrame: frame_.push_back(Item{slot, seq}); break;
        case WaitKind::PhysicsStep: step_.push_back(Item{slot, seq}); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(Item{slot, seq}); break;
        case WaitKind::Seconds: timers_.Push(clock_.time + p.seconds, slot, seq); break;
        case WaitKind::RealSeconds: realTimers_.Push(clock_.realtimeSinceStartup + p.seconds, slot, seq); break;
        case WaitKind::Until:
        case WaitKind::While: predicates_.push_back(Item{slot, seq}); break;
        case WaitKind::Routine: {
            const int32_t target = SlotOf(RoutineHandle{p.awaited});
            // The awaited routine may have ended already, and one waiting for itself would never
            // be woken, so both are made ready instead.
            if (target == kNone || target == slot) {
                Wake(slot);
                break;
            }
            e.awaitedSlot = target;
            e.waitPrev = kNone;
            e.waitNext = entries_[size_t(target)].firstWaiter;
            if (e.waitNext != kNone) entries_[size_t(e.waitNext)].waitPrev = slot;
            entries_[size_t(target)].firstWaiter = slot;
            break;
        }
    }
}

void RoutineScheduler::Finish(int32_t slot) {
    Entry& e = entries_[size_t(slot)];
    if (!e.used || e.ended) return;
    e.ended = true;
    --live_;
    ++e.waitSeq;  // what still stands in a queue for it is skipped
    if (e.queued == WaitKind::Seconds) ++timers_.stale;
    else if (e.queued == WaitKind::RealSeconds) ++realTimers_.stale;
    e.queued = WaitKind::None;
    // Without a previous entry this slot is the head of its owner's list. The owner may already be
    // destroyed, so its pointer is followed only if its id still resolves.
    if (e.ownerPrev != kNone) entries_[size_t(e.ownerPrev)].ownerNext = e.ownerNext;
    else if (Object::Resolve(e.ownerId) && e.owner->routineHead_ == slot) e.owner->routineHead_ = e.ownerNext;
    if (e.ownerNext != kNone) entries_[size_t(e.ownerNext)].ownerPrev = e.ownerPrev;
    e.ownerPrev = e.ownerNext = kNone;
    UnlinkWaiter(e);
    // Routines that waited for this one go on at the next frame pass.
    for (int32_t w = std::exchange(e.firstWaiter, kNone); w != kNone;) {
        Entry& waiter = entries_[size_t(w)];
        const int32_t next = waiter.waitNext;
        waiter.awaitedSlot = waiter.waitPrev = waiter.waitNext = kNone;
        Wake(w);
        w = next;
    }
    // A running frame cannot be destroyed under itself; Resume or RunPredicates frees it once
    // control is back there.
    if (!e.running) Free(slot);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    const int32_t slot = SlotOf(handle);
    if (slot != kNone) Finish(slot);
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineHead_ == kNone) return;
    // Collected first: a frame's locals may start or stop routines while it is freed.
    auto slots = itemScratch_.Take();
    for (int32_t s = owner.routineHead_; s != kNone; s = entries_[size_t(s)].ownerNext)
        slots->push_back(Item{s, entries_[size_t(s)].generation});
    for (const Item& it : *slots) {
        const Entry& e = entries_[size_t(it.slot)];
        // seq holds the slot's generation here, not its waitSeq, so a slot freed and taken again
        // since the list was made is passed over.
        if (e.used && e.generation == it.seq && e.ownerId == owner.Id()) Finish(it.slot);
    }
}

// ---------------------------------------------------------------- wait points

void RoutineScheduler::RunItems(const std::vector<Item>& items) {
    for (const Item& it : items) {
        if (!Valid(it)) continue;
        if (!Object::Resolve(entries_[size_t(it.slot)].ownerId)) Finish(it.slot);
        else Resume(it.slot);
    }
}

void RoutineScheduler::RunQueue(std::vector<Item>& queue) {
    if (queue.empty()) return;
    auto taken = itemScratch_.Take();
    // Swapped out, so that a routine queued again meanwhile lands in the queue for a later call
    // and not in the list being walked.
    taken->swap(queue);
    RunItems(*taken);
}

void RoutineScheduler::RunDueTimers(TimerHeap& heap, double now) {
    // The slack accepts a deadline that rounding put just past now: 0.1 + 0.2 comes to slightly
    // more than 0.3 in doubles and is still due at 0.3.
    if (heap.items.empty() || heap.items.front().at > now + 1e-9) return;
    // Taken out first, so that a wait begun by a resumed routine waits for the next pass.
    auto due = itemScratch_.Take();
    while (!heap.items.empty() && heap.items.front().at <= now + 1e-9) {
        const Timed t = heap.Pop();
        const Item it{t.slot, t.seq};
        if (Valid(it)) due->push_back(it);
        else if (heap.stale > 0) --heap.stale;
    }
    RunItems(*due);
}

void RoutineScheduler::RunPredicates() {
    if (predicates_.empty()) return;
    auto taken = itemScratch_.Take();
    taken->swap(predicates_);
    for (const Item& it : *taken) {
        if (!Valid(it)) continue;
        if (!Object::Resolve(entries_[size_t(it.slot)].ownerId)) {
            Finish(it.slot);
            continue;
        }
        // Running while its predicate runs, so that a predicate ending its own routine does
        // not free the predicate under itself.
        Routine::Handle h = entries_[size_t(it.slot)].handle;
        entries_[size_t(it.slot)].running = true;
        bool ready = false, failed = false;
        try {
            const Routine::promise_type& p = h.promise();
            const bool value = p.predicate && p.predicate();
            ready = p.wait == WaitKind::Until ? value : !value;
        } catch (const std::exception& e) {
            LogRoutineException(e.what());
            failed = true;
        } catch (...) {
            LogRoutineException("unknown exception");
            failed = true;
        }
        // The end of the routine is tested first, since its frame is still waiting to be freed. A
        // predicate that threw ends its routine. An unmet wait goes back as the same item, whose
        // seq still matches.
        Entry& e = entries_[size_t(it.slot)];
        e.running = false;
        if (e.ended) Free(it.slot);
        else if (failed) Finish(it.slot);
        else if (ready) Resume(it.slot);
        else predicates_.push_back(it);
    }
}

void RoutineScheduler::RunPhysicsStepWaits() { RunQueue(step_); }

// The order of the steps shows in the result: a wait begun in an early step can be met by a later
// one of the same pass, as when a routine from frame_ begins a predicate wait that RunPredicates
// then tests.
void RoutineScheduler::RunFrameWaits() {
    Tidy(timers_);
    Tidy(realTimers_);
    RunQueue(ready_);
    RunQueue(frame_);
    RunDueTimers(timers_, clock_.time);
    RunDueTimers(realTimers_, clock_.realtimeSinceStartup);
    RunPredicates();
    // Routines whose awaited routine ended during this pass go on in it.
    while (!ready_.empty()) RunQueue(ready_);
}

// Waiters woken by a routine that ends here stay in ready_ until the next RunFrameWaits.
void RoutineScheduler::RunEndOfFrameWaits() { RunQueue(endOfFrame_); }

}  // namespace engine
