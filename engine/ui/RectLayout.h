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
// layout pass runs at every frame begin; reads of the anchored position and of the corners
// bring the element (and its parents) up to date themselves.

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class RectLayout;

enum class RectAxis : int32_t { Horizontal = 0, Vertical = 1 };

// Components that size their own element or place its children during the layout pass
// (grid layouts, aspect-ratio fitters).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    // Before the element's own position is brought up to date.
    virtual void LayoutSelf(RectLayout&) {}
    // After it, before its children are laid out.
    virtual void LayoutChildren(RectLayout&) {}
};

class RectLayout : public Component {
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
    void SetDrivenByCanvas(bool driven) { drivenByCanvas_ = driven; }

    void OnCreate() override { Sync(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AnchorMin", &RectLayout::anchorMin_);
        v.Field("AnchorMax", &RectLayout::anchorMax_);
        v.Field("Pivot", &RectLayout::pivot_);
        v.Field("SizeDelta", &RectLayout::sizeDelta_);
        v.Field("AnchoredPosition", &RectLayout::anchoredPosition_);
    }

private:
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
};

}  // namespace engine
