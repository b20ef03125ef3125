/*
 * Keeps a value between two limits and shows it through the anchors of a fill and a handle
 * rectangle. A pointer's place along the slider becomes a fraction, then a value; Set limits and
 * stores it, and redraws before notifying, so listeners see current visuals.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider, "UI.Slider");

float Slider::Clamped(float v) const {
    // The limits may be given in reverse, but std::clamp needs them in order.
    const float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    v = std::clamp(v, lo, hi);
    return WholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (MaxValue == MinValue) return 0.f;
    return Scalar::InverseLerp(MinValue, MaxValue, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Scalar::Lerp(MinValue, MaxValue, t)); }

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (RectLayout* fill = FillRect.Get()) {
        Vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        // At 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
        lo[axis] = Reversed() ? 1.f - t : 0.f;
        hi[axis] = Reversed() ? 1.f : t;
        fill->SetAnchors(lo, hi);
    }
    if (RectLayout* handle = HandleRect.Get()) {
        Vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1.f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const PointerEvent& e) {
    if (!IsInteractable() || e.button != PointerButton::Left) return;
    RectLayout* r = GetComponent<RectLayout>();
    Vec2 local;
    if (!r || !r->ScreenPointToLocal(e.position, e.PressCamera(), local)) return;
    const Rect rect = r->GetRect();
    const int axis = Axis();
    const float length = rect.size()[axis];
    if (length <= 0) return;
    // A pointer 50 along a length of 200 gives 0.25, or 0.75 when reversed.
    float t = Scalar::Clamp01((local[axis] - rect.min()[axis]) / length);
    if (Reversed()) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& e) {
    Control::OnPointerDown(e);
    FollowPointer(e);
}

void Slider::OnDrag(PointerEvent& e) { FollowPointer(e); }

void Slider::OnCreate() {
    value_ = Clamped(value_);
    // Called directly, because Set skips the redraw when the value is unchanged.
    UpdateVisuals();
}

}  // namespace engine
