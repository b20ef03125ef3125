/*
 * Creates a world's input system on first request and, at each frame begin, turns queued input
 * into that frame's readable state.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(InputSystem, 0);

InputSystem& InputSystem::Of(World& world) {
    if (auto* s = world.GetSystem<InputSystem>()) return *s;
    return world.AddSystem<InputSystem>(world);
}

InputSystem& InputSystem::Current() { return Of(World::Current()); }

void InputSystem::LoseFocus() {
    keys_.QueueReleaseAll();
    touches_.QueueCancelAll();
    pendingFocus_.push_back(false);
}

void InputSystem::FrameBegin(float unscaledDelta) {
    now_ += unscaledDelta;
    keys_.Advance();
    // Needs the previous frame's mouse_, so it comes before the assignment below.
    mouseDelta_ = pendingMouse_ - mouse_;
    mouse_ = pendingMouse_;
    scroll_ = pendingScroll_;
    pendingScroll_ = Vec2(0.f);
    text_.swap(pendingText_);
    pendingText_.clear();
    touches_.Advance(now_);
    axes_.Advance(AxisInputs{keys_, mouseDelta_, scroll_}, unscaledDelta);
    pointerStage.Invoke();
    virtual_.Latch();
    if (!pendingFocus_.empty()) {
        // Moved out first, so that a handler calling LoseFocus() or GainFocus() appends to the
        // emptied member, for the next frame, and not to the list being walked.
        const std::vector<bool> changes = std::move(pendingFocus_);
        pendingFocus_.clear();
        for (bool focused : changes) world_.NotifyAppFocus(focused);
    }
}

Touch InputSystem::GetTouch(int index) const {
    const auto& all = touches_.Touches();
    if (index < 0 || index >= int(all.size())) return Touch{};
    return all[size_t(index)];
}

}  // namespace engine
