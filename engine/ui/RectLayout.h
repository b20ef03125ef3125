#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle:
//   - the anchors (fractions of the parent's rectangle, min and max corner) give the
//     anchor box; the element's size is the anchor box's size plus `SizeDelta`;
//   - `Pivot` (a fraction of the element's own rectangle) is the point that sits at the
//     anchor reference point (the anchor box's point at the pivot's fractions) plus
//     `AnchoredPosition`.
// The element's transform carries the result: its local position is the pivot's place in the
// parent's space (the parent's pivot at the origin). Code may still move the transform
// directly; the anchored position then follows the transform.
//
// An element whose parent has no rectangle keeps its transform as it is (a canvas root). The
// layout pass runs at every frame begin and lays out only what changed since the last one:
// every change that can move an element marks it (a setter given a new value, a move of its
// transform by code, a new parent, switching on and off; layout controllers mark their own
// element when their settings or the children they place change), and an element whose
// rectangle came out different lays out its children too. Reads of the anchored position and
// of the corners bring the element (and its parents) up to date themselves; a switched-on
// element keeps its size and sync until a change anywhere could have altered them.

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class RectLayout;

enum class RectAxis : int32_t { Horizontal = 0, Vertical = 1 };

// Components that size their own element or place its children during the layout pass
// (grid layouts, aspect-ratio fitters). Their element is laid out again whenever their
// settings differ from those of its last layout.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    // Before the element's own position is brought up to date.
    virtual void LayoutSelf(RectLayout&) {}
    // After it, before its children are laid out.
    virtual void LayoutChildren(RectLayout&) {}
    // True when the settings changed since the last call (which keeps them for the next).
    virtual bool TakeSettings() { return false; }
};

class RectLayout : public Component, public TransformWatcher {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~RectLayout() override;
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition();
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Edges of the element relative to its anchor box's corners.
    Vec2 OffsetMin();
    Vec2 OffsetMax();
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Makes the element `size` wide (or high) with its anchors as they are.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors at the parent's corners with no offsets: the element fills its parent.
    void FillParent();

    // The element's size and its rectangle in its own space (the pivot at the origin).
    Vec2 Size() const;
    Rect GetRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners();
    // World units per unit of the element's local position (the parent's scale).
    float WorldPerLocal() const;

    // The point of the element's plane under a screen point, in the element's own space.
    // `camera` is the canvas's event camera (nullptr for a canvas drawn over the screen).
    // `sync` false skips bringing the layout up to date (right after a layout pass).
    bool ScreenPointToLocal(Vec2 screen, const Camera* camera, Vec2& local, bool sync = true);
    bool ContainsScreenPoint(Vec2 screen, const Camera* camera, bool sync = true);

    // The parent's rectangle, or nullptr.
    RectLayout* ParentRect() const;
    // Brings the transform up to date with the layout (or the layout with a moved transform).
    void Sync();
    // The same inside the layout pass, which walks each tree from its root and hands every
    // element its parent's rectangle (`parent` nullptr: none), worked out once for all the
    // children: an element's cost does not grow with its depth.
    void SyncInPass(const RectLayout* parent, const Rect& parentRect);
    // The element's rectangle in its own space, for the parent rectangle given.
    Rect RectIn(const RectLayout* parent, const Rect& parentRect) const;
    // Syncs every rectangle from the root down to this one.
    void SyncChain();
    // A canvas root's place and size are set by its canvas.
    void SetDrivenByCanvas(bool driven);

    // --- what the layout pass has to do
    // The element is laid out at the next pass, and its parent too with `withParent` or when
    // the parent's layout controllers place its children.
    void MarkForLayout(bool withParent = false);
    // Whether the element, or one below it, waits for the pass.
    bool WaitsForLayout() const { return layoutDirty_; }
    bool ChildWaitsForLayout() const { return childDirty_; }
    // The layout pass over `o` and what is below it: `parent` is the rectangle of o's parent
    // (nullptr: none) and `parentRect` its rectangle. Lays out what waits for it (everything
    // with `forced`); an element's cost does not grow with its depth.
    static void LayoutTree(SceneObject& o, const RectLayout* parent, const Rect& parentRect, bool forced);
    // A change anywhere that may alter sizes: every kept size is worked out again when read.
    static void SizesChanged();

    RectLayout();
    // From its creation to its destruction it watches its transform, switched on or off.
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    // Its transform moved (by code, or with a parent) or has a new parent.
    void TransformMoved(Transform& t) override;
    void LayerChanged(Transform&) override {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AnchorMin", &RectLayout::anchorMin_);
        v.Field("AnchorMax", &RectLayout::anchorMax_);
        v.Field("Pivot", &RectLayout::pivot_);
        v.Field("SizeDelta", &RectLayout::sizeDelta_);
        v.Field("AnchoredPosition", &RectLayout::anchoredPosition_);
    }

private:
    // Its own anchors, pivot or size changed.
    void LayoutChanged();
    // Tells every rectangle above that this one, or one below it, waits for the pass.
    void MarkAbove();
    Vec2 AnchorReference() const;
    Vec2 AnchorReferenceIn(const Rect& parentRect) const;
    // Writes the place into the transform, or takes in a move made through the transform.
    void Apply(bool drives, Vec2 anchorReference);
    bool DrivesTransform() const { return !drivenByCanvas_ && ParentRect() != nullptr; }

    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    Vec2 sizeDelta_{100.f};
    Vec2 anchoredPosition_{0.f};
    Vec3 lastWritten_{0.f};
    bool written_ = false;
    bool drivenByCanvas_ = false;
    bool writing_ = false;  // its own write into the transform, which is no move by code
    // It watches its transform (created, not yet destroyed): its kept results are trusted only
    // meanwhile.
    bool watching_ = false;
    const Transform* parentSeen_ = nullptr;  // compared only, never followed
    // Waiting for the pass: the element itself, and one below it.
    bool layoutDirty_ = true;
    bool childDirty_ = false;
    // The rectangle the last pass gave it: its children are laid out again when it changes.
    Rect passRect_{};
    bool passed_ = false;
    // Kept results, valid while their stamp is the current one (see SizesChanged): the size,
    // and the transform brought up to date with the layout.
    mutable Vec2 size_{0.f};
    mutable uint64_t sizeStamp_ = 0;
    mutable const Transform* sizeParent_ = nullptr;
    uint64_t syncStamp_ = 0;
};

}  // namespace engine
