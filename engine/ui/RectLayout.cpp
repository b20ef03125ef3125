#include "engine/ui/RectLayout.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Matrix.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectLayout, "UI.RectLayout");

RectLayout::~RectLayout() = default;

RectLayout* RectLayout::ParentRect() const {
    Transform* p = GetTransform().Parent();
    return p ? p->Owner().GetComponent<RectLayout>() : nullptr;
}

Vec2 RectLayout::Size() const {
    const RectLayout* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0.f);
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectLayout::GetRect() const {
    const Vec2 size = Size();
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectLayout::RectIn(const RectLayout* parent, const Rect& parentRect) const {
    const Vec2 parentSize = parent ? parentRect.size() : Vec2(0.f);
    const Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectLayout::AnchorReference() const {
    const RectLayout* parent = ParentRect();
    return parent ? AnchorReferenceIn(parent->GetRect()) : Vec2(0.f);
}

Vec2 RectLayout::AnchorReferenceIn(const Rect& p) const {
    const Vec2 boxMin = p.min() + p.size() * anchorMin_;
    const Vec2 boxMax = p.min() + p.size() * anchorMax_;
    return boxMin + (boxMax - boxMin) * pivot_;
}

void RectLayout::Apply(bool drives, Vec2 reference) {
    Transform& t = GetTransform();
    const Vec3 local = t.LocalPosition();
    const bool movedByOthers = written_ && local != lastWritten_;
    if (!drives || movedByOthers) {
        anchoredPosition_ = Vec2(local) - reference;
        lastWritten_ = local;
        written_ = true;
        return;
    }
    const Vec2 want = reference + anchoredPosition_;
    const Vec3 next{want.x, want.y, local.z};
    if (next != local) t.SetLocalPosition(next);
    lastWritten_ = next;
    written_ = true;
}

void RectLayout::Sync() {
    const RectLayout* parent = ParentRect();
    Apply(!drivenByCanvas_ && parent, parent ? AnchorReferenceIn(parent->GetRect()) : Vec2(0.f));
}

void RectLayout::SyncInPass(const RectLayout* parent, const Rect& parentRect) {
    Apply(!drivenByCanvas_ && parent, parent ? AnchorReferenceIn(parentRect) : Vec2(0.f));
}

void RectLayout::SyncChain() {
    if (RectLayout* p = ParentRect()) p->SyncChain();
    Sync();
}

Vec2 RectLayout::AnchoredPosition() {
    Sync();
    return anchoredPosition_;
}

void RectLayout::SetAnchoredPosition(Vec2 v) {
    Sync();  // take in a move made through the transform first
    if (v == anchoredPosition_) return;  // a layout controller sets the same every pass
    anchoredPosition_ = v;
    if (!DrivesTransform()) {
        // No parent rectangle: the anchored position is the local position.
        Transform& t = GetTransform();
        const Vec3 local = t.LocalPosition();
        t.SetLocalPosition({v.x, v.y, local.z});
        written_ = false;
    }
    Sync();
}

void RectLayout::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectLayout::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectLayout::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectLayout::SetPivot(Vec2 v) {
    Sync();
    if (v == pivot_) return;
    pivot_ = v;
    Sync();
}

void RectLayout::SetSizeDelta(Vec2 v) {
    Sync();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Sync();
}

Vec2 RectLayout::OffsetMin() { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectLayout::OffsetMax() { return AnchoredPosition() + sizeDelta_ * (Vec2(1.f) - pivot_); }

void RectLayout::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + offset * (Vec2(1.f) - pivot_));
}

void RectLayout::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectLayout::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectLayout* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0.f);
    const int i = int(axis);
    Vec2 d = sizeDelta_;
    d[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
}

void RectLayout::FillParent() {
    Sync();
    anchorMin_ = Vec2(0.f);
    anchorMax_ = Vec2(1.f);
    sizeDelta_ = Vec2(0.f);
    anchoredPosition_ = Vec2(0.f);
    Sync();
}

std::array<Vec3, 4> RectLayout::WorldCorners() {
    SyncChain();
    const Rect r = GetRect();
    const Mat4 m = GetTransform().LocalToWorld();
    return {
        Matrix::MultiplyPoint3x4(m, {r.xMin(), r.yMin(), 0.f}), Matrix::MultiplyPoint3x4(m, {r.xMin(), r.yMax(), 0.f}),
        Matrix::MultiplyPoint3x4(m, {r.xMax(), r.yMax(), 0.f}), Matrix::MultiplyPoint3x4(m, {r.xMax(), r.yMin(), 0.f})};
}

float RectLayout::WorldPerLocal() const {
    const Transform* p = GetTransform().Parent();
    if (!p) return 1.f;
    const Vec3 one{1.f};
    const float change = Vector::Magnitude(p->InverseTransformVector(one));
    return change > 0 ? Vector::Magnitude(one) / change : 0.f;
}

bool RectLayout::ScreenPointToLocal(Vec2 screen, const Camera* camera, Vec2& local, bool sync) {
    if (sync) SyncChain();
    const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray({screen.x, screen.y, -1e4f}, Vector::Forward);
    const Mat4 toLocal = GetTransform().WorldToLocal();
    const Vec3 o = Matrix::MultiplyPoint3x4(toLocal, ray.origin);
    const Vec3 d = Matrix::MultiplyVector(toLocal, ray.direction);
    if (std::fabs(d.z) < 1e-9f) return false;
    const float t = -o.z / d.z;
    if (camera && t < 0) return false;
    local = Vec2(o + d * t);
    return true;
}

bool RectLayout::ContainsScreenPoint(Vec2 screen, const Camera* camera, bool sync) {
    Vec2 local;
    return ScreenPointToLocal(screen, camera, local, sync) && GetRect().Contains(local);
}

}  // namespace engine
