// The world: one frame of the loop, hook dispatch and the application pause and quit notices.

#include "engine/core/World.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// By index: a system added meanwhile joins the end of the list.
template <class F>
void EachSystem(const std::vector<EngineSystem*>& systems, F&& call) {
    for (size_t i = 0; i < systems.size(); ++i) call(*systems[i]);
}

}  // namespace

// Closes the null holes in both parallel arrays and writes each moved component's new index back
// through `slot`. For example, [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
void World::CompactList(HookList& list, int Component::*slot) {
    size_t w = 0;
    for (size_t r = 0; r < list.calls.size(); ++r) {
        if (!list.calls[r]) continue;
        list.calls[w] = list.calls[r];
        list.targets[w] = list.targets[r];
        list.calls[w]->*slot = int(w);
        ++w;
    }
    list.calls.resize(w);
    list.targets.resize(w, HookTarget(nullptr));
}

// Calls one hook on the components of a list by index. Removed components are null entries that
// are skipped, and the list isn't compacted while a dispatch runs.
template <void (Component::*Hook)()>
void World::Dispatch(HookList& list, const char* hook) {
    ++dispatchDepth_;
    ++hookDepth_;
    // Every component that is live but not started waits in the start list, so with none
    // waiting nothing in the list needs the check. What a hook switches on joins past `n`.
    const bool someNotStarted = !startList_.empty();
    const size_t n = list.calls.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.calls[i];  // read again each time: a hook may grow the list
        if (!c || (someNotStarted && !c->started_)) continue;
        try {
            (c->*Hook)();
        } catch (const std::exception& e) {
            // The log uses the stored target rather than `c`, because the hook may have destroyed
            // its component before throwing. Catching here lets the rest of the list still run.
            LogHookException(hook, list.targets[i], e.what());
        } catch (...) {
            LogHookException(hook, list.targets[i], "unknown exception");
        }
    }
    --hookDepth_;
    --dispatchDepth_;
    // Only the outermost dispatch compacts; a nested one would shift entries under the index of
    // the loop around it. One dirty flag covers the three lists, so all three are compacted.
    if (dispatchDepth_ == 0 && listsDirty_) {
        CompactList(frameList_, &Component::frameSlot_);
        CompactList(stepList_, &Component::stepSlot_);
        CompactList(afterList_, &Component::afterSlot_);
        listsDirty_ = false;
    }
}

// The size is read on each turn, so components queued by a start hook are started in the same
// call.
void World::RunStarts() {
    if (startList_.empty()) return;
    for (size_t i = 0; i < startList_.size(); ++i) {
        Component* c = startList_[i];
        if (!c) continue;
        // The component gives up its place before its hook runs, so its slot no longer refers to a
        // list that is about to be cleared.
        c->startSlot_ = -1;
        startList_[i] = nullptr;
        if (c->started_ || !c->live_) continue;
        // Set before the hook, so a nested run of this function can't start the component twice.
        c->started_ = true;
        Guard("start hook", c, [&] { c->OnStart(); });
    }
    startList_.clear();
}

// Starts run first, so a component made since the last step gets OnStart before its first
// physics-step hook. Those hooks run before the systems' own step and can still influence it.
void World::PhysicsStep() {
    clock_.inPhysicsStep = true;
    ++clock_.physicsStepCount;
    RunStarts();
    EachSystem(loopSystems_.beforeStep, [&](EngineSystem& s) { s.BeforePhysicsStep(clock_.fixedDeltaTime); });
    Dispatch<&Component::OnPhysicsStep>(stepList_, "physics-step hook");
    EachSystem(loopSystems_.step, [&](EngineSystem& s) { s.PhysicsStep(clock_.fixedDeltaTime); });
    routines_.RunPhysicsStepWaits();
    clock_.inPhysicsStep = false;
}

// Advances the clocks, catches up on physics steps, then runs starts, frame hooks, waits, delayed
// calls, systems and after-frame hooks. Destruction and end-of-frame tasks come last.
void World::Frame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    clock_.unscaledDeltaTime = realDelta;
    clock_.unscaledTime += realDelta;
    clock_.realtimeSinceStartup += realDelta;
    ++clock_.frameCount;
    // The cap applies before the scale: a real delta of 0.5 with a maximum of 0.1 and a time scale
    // of 0.5 gives 0.05. The unscaled clocks above still take the full 0.5.
    const float scaled = std::min(realDelta, clock_.maximumDeltaTime) * std::max(0.f, clock_.timeScale);
    const double target = clock_.time + scaled;
    EachSystem(loopSystems_.frameBegin, [&](EngineSystem& s) { s.FrameBegin(realDelta); });

    if (clock_.timeScale > 0 && clock_.fixedDeltaTime > 0) {
        const double step = clock_.fixedDeltaTime;
        // With fixedTime 0.98, a step of 0.02 and a target of 1.03, steps run at 1.00 and 1.02;
        // the remaining 0.01 carries over because fixedTime stays at 1.02. The tolerance keeps
        // rounding from delaying a step by a frame.
        while (clock_.fixedTime + step <= target + 1e-7) {
            clock_.fixedTime += step;
            // Hooks inside a step see the step's own time and delta; the frame's values are put
            // back after the loop.
            clock_.time = clock_.fixedTime;
            clock_.deltaTime = clock_.fixedDeltaTime;
            PhysicsStep();
        }
    }
    clock_.time = target;
    clock_.deltaTime = scaled;

    // Needed even after physics steps: there may have been none this frame, or the last one may
    // have made new components.
    RunStarts();
    Dispatch<&Component::OnFrame>(frameList_, "frame hook");
    routines_.RunFrameWaits();
    delayed_.Run();
    EachSystem(loopSystems_.frameUpdate, [&](EngineSystem& s) { s.FrameUpdate(scaled); });
    Dispatch<&Component::AfterFrame>(afterList_, "after-frame hook");
    routines_.RunEndOfFrameWaits();
    EachSystem(loopSystems_.endOfFrame, [](EngineSystem& s) { s.EndOfFrame(); });
    // Comes after the hooks and waits of the frame, so an object passed to Destroy during them
    // stays usable until here.
    ProcessDestroyQueue();
    if (!endOfFrameTasks_.empty()) {
        // Moved out first, so a task that adds another doesn't change the vector being walked; the
        // new one runs in the next frame.
        auto tasks = std::move(endOfFrameTasks_);
        endOfFrameTasks_.clear();
        for (auto& t : tasks) t();
    }
}

void World::NotifyHook(uint32_t hookBit, const char* hookName, const std::function<void(Component&)>& call) {
    // Collected first: a hook may add, remove or destroy anything.
    std::vector<Ref<Component>> targets;
    ForEachRoot([&](SceneObject& r) {
        for (Component* c : r.GetComponentsInChildren<Component>())
            if ((c->hookMask_ & hookBit) && c->live_) targets.emplace_back(c);
    });
    // A target destroyed by an earlier hook gives null here and is skipped. Being live was tested
    // only when collecting, so one switched off meanwhile is still called.
    for (auto& t : targets)
        if (Component* c = t.Get()) Guard(hookName, c, [&] { call(*c); });
}

void World::NotifyAppPause(bool paused) {
    NotifyHook(kHookAppPause, "application-pause hook", [&](Component& c) { c.OnAppPause(paused); });
}

void World::NotifyAppFocus(bool focused) {
    NotifyHook(kHookAppFocus, "application-focus hook", [&](Component& c) { c.OnAppFocus(focused); });
}

void World::NotifyAppQuit() {
    NotifyHook(kHookAppQuit, "application-quit hook", [](Component& c) { c.OnAppQuit(); });
}

}  // namespace engine
