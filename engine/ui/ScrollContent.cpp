/*
 * Moves a content rectangle inside a viewport. Drags, wheel steps, glides and normalized positions
 * all end in MoveContent, which holds the locked axes still, pulls the content back into bounds
 * and tells listeners of a real change. Bounds are measured from both boxes in the viewport's
 * space. During a drag AfterFrame turns the movement into a velocity, and afterwards it spends
 * that velocity as a glide.
 */
#include "engine/ui/ScrollContent.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Matrix.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollContent, "UI.ScrollContent");

RectLayout* ScrollContent::ViewRect() const {
    if (RectLayout* v = Viewport.Get()) return v;
    return GetComponent<RectLayout>();
}

bool ScrollContent::Boxes(Span2& content, Span2& view) {
    RectLayout* c = Content.Get();
    RectLayout* v = ViewRect();
    if (!c || !v) return false;
    // Corners come first: reading them may write the transforms of the content and of rectangles
    // above it, and the matrix has to be taken after that.
    const auto corners = c->WorldCorners();
    const Mat4 toView = v->GetTransform().WorldToLocal();
    content.min = content.max = Vec2(Matrix::MultiplyPoint3x4(toView, corners[0]));
    for (const Vec3& w : corners) {
        const Vec2 p(Matrix::MultiplyPoint3x4(toView, w));
        content.min = Vector::Min(content.min, p);
        content.max = Vector::Max(content.max, p);
    }
    const Rect r = v->GetRect();
    view = {r.min(), r.max()};
    return true;
}

Vec2 ScrollContent::BoundsOffset() {
    Span2 c, v;
    if (Movement == ScrollMovement::Unrestricted || !Boxes(c, v)) return Vec2(0.f);
    Vec2 offset{0.f};
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !Horizontal : !Vertical) continue;
        // With a view of 0..100, content at -10..40 fits and is shifted by 10, while content at
        // 20..320 is larger and is shifted by -20 to close the gap.
        if (c.Size()[axis] <= v.Size()[axis]) {
            // Smaller than the view: keep it inside.
            if (c.min[axis] < v.min[axis])
                offset[axis] = v.min[axis] - c.min[axis];
            else if (c.max[axis] > v.max[axis])
                offset[axis] = v.max[axis] - c.max[axis];
        } else {
            // Larger: keep the view covered.
            if (c.min[axis] > v.min[axis])
                offset[axis] = v.min[axis] - c.min[axis];
            else if (c.max[axis] < v.max[axis])
                offset[axis] = v.max[axis] - c.max[axis];
        }
    }
    return offset;
}

void ScrollContent::MoveContent(Vec2 position) {
    RectLayout* c = Content.Get();
    if (!c) return;
    const Vec2 before = c->AnchoredPosition();
    if (!Horizontal) position.x = before.x;
    if (!Vertical) position.y = before.y;
    c->SetAnchoredPosition(position);
    // Measured only after the move, since the boxes are read from where the content now is.
    const Vec2 offset = BoundsOffset();
    if (offset != Vec2(0.f)) {
        c->SetAnchoredPosition(c->AnchoredPosition() + offset);
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.f) velocity_[axis] = 0.f;
    }
    // Compared with the place before the move, so pushing against an edge that gives the same
    // place back notifies nobody.
    if (c->AnchoredPosition() != before) onValueChanged_.Invoke(NormalizedPosition());
}

Vec2 ScrollContent::NormalizedPosition() {
    Span2 c, v;
    if (!Boxes(c, v)) return Vec2(0.f);
    Vec2 out{0.f};
    for (int axis = 0; axis < 2; ++axis) {
        const float overhang = c.Size()[axis] - v.Size()[axis];
        // View 0..100 and content -50..250 overhang by 200, which gives 50 / 200 = 0.25. Content
        // that fits has no range and reads as 0 or 1.
        out[axis] = overhang > 0 ? (v.min[axis] - c.min[axis]) / overhang : (v.min[axis] > c.min[axis] ? 1.f : 0.f);
    }
    return out;
}

void ScrollContent::SetNormalizedPosition(Vec2 p) {
    Span2 c, v;
    RectLayout* content = Content.Get();
    if (!content || !Boxes(c, v)) return;
    Vec2 target = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float overhang = c.Size()[axis] - v.Size()[axis];
        if (overhang <= 0) continue;
        // The inverse of NormalizedPosition: 0.25 of an overhang of 200 puts the content's low
        // edge 50 below the view's. An axis that fits keeps its place.
        const float wantMin = v.min[axis] - Scalar::Clamp01(p[axis]) * overhang;
        target[axis] += wantMin - c.min[axis];
    }
    velocity_ = Vec2(0.f);
    MoveContent(target);
}

void ScrollContent::SetHorizontalNormalizedPosition(float x) {
    Vec2 p = NormalizedPosition();
    p.x = x;
    SetNormalizedPosition(p);
}

void ScrollContent::SetVerticalNormalizedPosition(float y) {
    Vec2 p = NormalizedPosition();
    p.y = y;
    SetNormalizedPosition(p);
}

void ScrollContent::OnDragCandidate(PointerEvent& e) {
    if (e.button == PointerButton::Left) velocity_ = Vec2(0.f);
}

void ScrollContent::OnBeginDrag(PointerEvent& e) {
    RectLayout* v = ViewRect();
    RectLayout* c = Content.Get();
    if (e.button != PointerButton::Left || !v || !c || !IsActiveAndEnabled()) return;
    if (!v->ScreenPointToLocal(e.position, e.PressCamera(), pointerStart_)) return;
    // Seeding the last position here keeps movement from before the drag out of the first velocity
    // sample.
    contentStart_ = lastPosition_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollContent::OnDrag(PointerEvent& e) {
    RectLayout* v = ViewRect();
    Vec2 local;
    if (!dragging_ || !v || !v->ScreenPointToLocal(e.position, e.PressCamera(), local)) return;
    // Measured from the drag's start, not the last event, so corrections at the bounds do not add
    // up.
    MoveContent(contentStart_ + (local - pointerStart_));
}

void ScrollContent::OnEndDrag(PointerEvent& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollContent::OnScroll(PointerEvent& e) {
    RectLayout* c = Content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    Vec2 d = e.scrollDelta * ScrollSensitivity;
    // A single-axis list scrolls along its axis whichever way the wheel turns.
    if (Vertical && !Horizontal && d.y == 0.f) d.y = d.x;
    if (Horizontal && !Vertical && d.x == 0.f) d.x = d.y;
    velocity_ = Vec2(0.f);
    // MoveContent drops the locked axis, which is why a single-axis list copies the wheel's other
    // axis first.
    MoveContent(c->AnchoredPosition() + Vec2(d.x, -d.y));
}

void ScrollContent::AfterFrame() {
    RectLayout* c = Content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dragging_) {
        if (Inertia && dt > 0) {
            const Vec2 now = c->AnchoredPosition();
            // Smoothed: a frame of 0.02 s takes a fifth of the new speed, one of 0.1 s or longer
            // takes all of it. Holding still lets the velocity fade before release.
            velocity_ = Vector::Lerp(velocity_, (now - lastPosition_) / dt, Scalar::Clamp01(dt * 10.f));
            lastPosition_ = now;
        }
        return;
    }
    if (!Inertia || velocity_ == Vec2(0.f) || dt <= 0) return;
    // The power makes the slowing independent of frame rate: two frames of half a second slow it
    // as much as one of a second.
    velocity_ *= std::pow(DecelerationRate, dt);
    // The decay alone only approaches zero, so a slow glide is ended here.
    if (Vector::Magnitude(velocity_) < 1.f) velocity_ = Vec2(0.f);
    MoveContent(c->AnchoredPosition() + velocity_ * dt);
}

void ScrollContent::OnDisable() {
    // Otherwise the drag would still count as running when the component is switched on again.
    dragging_ = false;
    velocity_ = Vec2(0.f);
}

}  // namespace engine
