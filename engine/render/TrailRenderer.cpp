/*
 * Keeps a time-ordered list of world positions that grows at the back as the object moves and
 * shrinks from the front as points age. AfterFrame() does both, stepping head_ past expired
 * points, and the accessors count their indices from head_. LocalBounds() is the world box carried
 * into the object's space, since points are stored in world space.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer, "TrailRenderer");

Vec3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? points_[head_ + size_t(index)].position : Vec3(0.f);
}

float TrailRenderer::AgeOf(int index) const {
    if (index < 0 || index >= PositionCount()) return 0.f;
    return float(Time::GameTime() - points_[head_ + size_t(index)].time);
}

void TrailRenderer::Clear() {
    points_.clear();
    head_ = 0;
}

void TrailRenderer::OnEnable() { Clear(); }

void TrailRenderer::AfterFrame() {
    const double now = Time::GameTime();
    while (head_ < points_.size() && now - points_[head_].time > double(this->Time)) ++head_;
    // Erasing shifts the survivors, so it waits until dropped points outnumber them: with head_ at
    // 51 of 100 points, 49 move down.
    if (head_ > 32 && head_ * 2 > points_.size()) {
        points_.erase(points_.begin(), points_.begin() + std::ptrdiff_t(head_));
        head_ = 0;
    }
    if (Emitting) {
        const Vec3 p = GetTransform().Position();
        // The count test comes first because back() needs a point. It also gives a resting emitter
        // a new point when its last one expires, so Autodestruct takes effect with Emitting off.
        const bool moved = PositionCount() == 0 || Vector::Distance(points_.back().position, p) >= MinVertexDistance;
        if (moved) points_.push_back({p, now});
    }
    if (PositionCount() > 0)
        hadPoints_ = true;
    else if (Autodestruct && hadPoints_)
        Owner().GetWorld().Destroy(&Owner());
}

Bounds TrailRenderer::WorldBounds() const {
    if (PositionCount() == 0) return Bounds{GetTransform().Position(), Vec3(0.f)};
    Bounds b{GetPosition(0), Vec3(0.f)};
    for (int i = 1; i < PositionCount(); ++i) b.Encapsulate(GetPosition(i));
    b.Expand(std::max(StartWidth, EndWidth));
    return b;
}

Bounds TrailRenderer::LocalBounds() const { return TransformBounds(GetTransform().WorldToLocal(), WorldBounds()); }

}  // namespace engine
