#include "engine/ui/RectLayout.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Matrix.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectLayout, "UI.RectLayout");

namespace {

// Stamps of the kept sizes and syncs: a change that may alter a size anywhere takes a new one,
// and a kept result with an older stamp is worked out again when next read. Only a cache: a
// change in one world makes the others work theirs out again too, nothing more.
uint64_t g_layoutStamp = 1;

}  // namespace

// New or gone: sizes below it are measured against another parent now.
RectLayout::RectLayout() { SizesChanged(); }
RectLayout::~RectLayout() { SizesChanged(); }

void RectLayout::SizesChanged() { ++g_layoutStamp; }

void RectLayout::OnCreate() {
    GetTransform().Watch(*this);
    watching_ = true;
    parentSeen_ = GetTransform().Parent();
    Sync();
}

void RectLayout::OnDestroy() {
    if (!watching_) return;
    GetTransform().Unwatch(*this);
    watching_ = false;
}

void RectLayout::OnEnable() {
    // Laid out afresh, with its parent (whose controllers place it among its siblings): the
    // pass passed over it while it was off.
    syncStamp_ = 0;
    MarkForLayout(true);
}

void RectLayout::OnDisable() { MarkForLayout(true); }

namespace {

// Whether the object has a switched-on layout controller (which places its children).
bool HasController(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (c->Enabled() && ComponentAs<LayoutController>(c.get())) return true;
    return false;
}

}  // namespace

void RectLayout::MarkForLayout(bool withParent) {
    layoutDirty_ = true;
    Transform* parent = GetTransform().Parent();
    if (!parent) return;
    // A parent whose controllers place its children lays them out again.
    if (RectLayout* above = parent->Owner().GetComponent<RectLayout>();
        above && (withParent || HasController(parent->Owner())))
        above->layoutDirty_ = true;
    MarkAbove();
}

void RectLayout::MarkAbove() {
    // Every rectangle above learns that one below waits, up to the first that knew already.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        RectLayout* above = t->Owner().GetComponent<RectLayout>();
        if (!above) continue;
        if (above->childDirty_) break;
        above->childDirty_ = true;
    }
}

void RectLayout::TransformMoved(Transform& t) {
    t.TakeMove(*this);  // told again at the next move
    if (t.Parent() != parentSeen_) {
        // A new parent: this tree's sizes are measured against another rectangle.
        parentSeen_ = t.Parent();
        SizesChanged();
    } else if (writing_ || !written_ || t.LocalPosition() == lastWritten_) {
        // Its own write, or moved with its parents only: one of those may have a new parent,
        // which has to learn what waits for the pass here.
        if (!writing_ && (layoutDirty_ || childDirty_) && Owner().ActiveInHierarchy()) MarkAbove();
        return;
    }
    // Moved by code: the anchored position follows at the next sync, and the parent's layout
    // controllers place it again at the pass.
    syncStamp_ = 0;
    MarkForLayout(true);
}

void RectLayout::SetDrivenByCanvas(bool driven) {
    if (driven == drivenByCanvas_) return;
    drivenByCanvas_ = driven;
    syncStamp_ = 0;
    MarkForLayout();
}

RectLayout* RectLayout::ParentRect() const {
    Transform* p = GetTransform().Parent();
    return p ? p->Owner().GetComponent<RectLayout>() : nullptr;
}

Vec2 RectLayout::Size() const {
    const Transform* above = GetTransform().Parent();
    if (watching_ && sizeStamp_ == g_layoutStamp && sizeParent_ == above) return size_;
    const RectLayout* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0.f);
    size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    sizeStamp_ = g_layoutStamp;
    sizeParent_ = above;
    return size_;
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
    if (next != local) {
        writing_ = true;
        t.SetLocalPosition(next);
        writing_ = false;
    }
    lastWritten_ = next;
    written_ = true;
}

void RectLayout::Sync() {
    // Nothing changed since the last sync that could move it.
    if (watching_ && syncStamp_ == g_layoutStamp) return;
    const RectLayout* parent = ParentRect();
    Apply(!drivenByCanvas_ && parent, parent ? AnchorReferenceIn(parent->GetRect()) : Vec2(0.f));
    syncStamp_ = g_layoutStamp;
}

void RectLayout::SyncInPass(const RectLayout* parent, const Rect& parentRect) {
    Apply(!drivenByCanvas_ && parent, parent ? AnchorReferenceIn(parentRect) : Vec2(0.f));
    syncStamp_ = g_layoutStamp;
}

void RectLayout::SyncChain() {
    // In sync: its parents' moves by code move nothing of its own.
    if (watching_ && syncStamp_ == g_layoutStamp) return;
    if (RectLayout* p = ParentRect()) p->SyncChain();
    Sync();
}

void RectLayout::LayoutTree(SceneObject& o, const RectLayout* parent, const Rect& parentRect, bool forced) {
    if (!o.ActiveInHierarchy()) return;
    RectLayout* r = o.GetComponent<RectLayout>();
    Rect mine{};
    bool forceChildren = forced;
    if (r) {
        if (!forced && !r->layoutDirty_ && !r->childDirty_) return;
        if (forced || r->layoutDirty_) {
            for (const auto& c : o.Components())
                if (auto* lc = ComponentAs<LayoutController>(c.get()); lc && c->Enabled()) lc->LayoutSelf(*r);
            r->SyncInPass(parent, parentRect);
            for (const auto& c : o.Components())
                if (auto* lc = ComponentAs<LayoutController>(c.get()); lc && c->Enabled()) lc->LayoutChildren(*r);
            // A controller may have switched the element off or destroyed what is below.
            if (!o.ActiveInHierarchy()) return;
            r->layoutDirty_ = false;
            mine = r->RectIn(parent, parentRect);
            if (!r->passed_ || !(mine == r->passRect_)) forceChildren = true;
            r->passRect_ = mine;
            r->passed_ = true;
        } else {
            mine = r->passRect_;
        }
        if (!forceChildren && !r->childDirty_) return;
        r->childDirty_ = false;
    }
    // By index: a child's controllers may switch off or reorder what is below.
    const auto& children = o.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) LayoutTree(children[i]->Owner(), r, mine, forceChildren);
}

Vec2 RectLayout::AnchoredPosition() {
    Sync();
    return anchoredPosition_;
}

void RectLayout::SetAnchoredPosition(Vec2 v) {
    Sync();  // take in a move made through the transform first
    if (v == anchoredPosition_) return;  // a layout controller sets the same every pass
    anchoredPosition_ = v;
    syncStamp_ = 0;
    MarkForLayout();
    if (!DrivesTransform()) {
        // No parent rectangle: the anchored position is the local position.
        Transform& t = GetTransform();
        const Vec3 local = t.LocalPosition();
        writing_ = true;
        t.SetLocalPosition({v.x, v.y, local.z});
        writing_ = false;
        written_ = false;
    }
    Sync();
}

void RectLayout::LayoutChanged() {
    SizesChanged();
    MarkForLayout();
}

void RectLayout::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectLayout::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectLayout::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    LayoutChanged();
    Sync();
}

void RectLayout::SetPivot(Vec2 v) {
    Sync();
    if (v == pivot_) return;
    pivot_ = v;
    LayoutChanged();
    Sync();
}

void RectLayout::SetSizeDelta(Vec2 v) {
    Sync();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    LayoutChanged();
    Sync();
}

Vec2 RectLayout::OffsetMin() { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectLayout::OffsetMax() { return AnchoredPosition() + sizeDelta_ * (Vec2(1.f) - pivot_); }

void RectLayout::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - OffsetMin();
    if (offset != Vec2(0.f)) {
        sizeDelta_ -= offset;
        LayoutChanged();
    }
    SetAnchoredPosition(anchoredPosition_ + offset * (Vec2(1.f) - pivot_));
}

void RectLayout::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    if (offset != Vec2(0.f)) {
        sizeDelta_ += offset;
        LayoutChanged();
    }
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
    LayoutChanged();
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
