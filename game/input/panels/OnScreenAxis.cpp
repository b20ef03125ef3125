/*
 * Gives on-screen controls a held virtual axis, image placement and pad values. A control calls
 * Create when enabled, Update while in use and Remove when disabled. The two position functions
 * choose between rectangle and transform by the same test, so a position that was read can be
 * written back.
 */
#include "game/input/panels/OnScreenAxis.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectLayout.h"

namespace game {

void OnScreenAxis::Create(std::string_view name) {
    // Giving up the held axis first keeps a repeated Create from colliding with its own name.
    Remove();
    axis_ = engine::InputSystem::Current().Virtual().CreateAxis(name);
}

void OnScreenAxis::Remove() {
    if (!axis_) return;
    engine::InputSystem::Current().Virtual().RemoveAxis(axis_);
    axis_.reset();
}

void OnScreenAxis::Update(float value) {
    if (axis_) axis_->Update(std::isfinite(value) ? value : 0.f);
}

engine::Vec3 AnchoredPositionOf(engine::SceneObject& element) {
    if (auto* rect = element.GetComponent<engine::RectLayout>()) {
        const engine::Vec2 p = rect->AnchoredPosition();
        return {p.x, p.y, 0.f};
    }
    const engine::Vec3 p = element.GetTransform().LocalPosition();
    return {p.x, p.y, 0.f};
}

void SetAnchoredPositionOf(engine::SceneObject& element, engine::Vec3 position) {
    if (auto* rect = element.GetComponent<engine::RectLayout>()) {
        rect->SetAnchoredPosition({position.x, position.y});
        return;
    }
    engine::Transform& t = element.GetTransform();
    // Recorded positions carry z 0, so the element's own depth is kept instead.
    t.SetLocalPosition({position.x, position.y, t.LocalPosition().z});
}

engine::Vec3 PadValue(ControlStyle style, engine::Vec3 input, engine::Vec3 previous, engine::Vec3 onDown,
                      float maxScreenSide) {
    switch (style) {
        case ControlStyle::Look:
            // A move of 24 across a larger side of 1920 gives 0.0125.
            return maxScreenSide > 0 ? (input - previous) / maxScreenSide : engine::Vec3(0.f);
        case ControlStyle::Swipe: return engine::Vector::Normalized(input - previous);
        case ControlStyle::Absolute:
        // Both styles share this formula and differ only in the onDown point the caller keeps.
        case ControlStyle::Relative: return engine::Vector::Normalized(input - onDown);
    }
    return engine::Vec3(0.f);
}

}  // namespace game
