/*
 * Arranges child rectangles in a grid and can first resize the element to fit them. Both layout
 * passes recount the children into a shared buffer, turn that count and the element's size into
 * columns and rows, and derive the needed size or the positions from those. Fitting has to run
 * before placing, because placement reads the size that fitting sets. A stored copy of the
 * settings and child order shows whether anything changed since it was last asked.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayout, "UI.GridLayout");

// An inactive child, or one without a RectLayout, takes no cell, so those after it close up. The
// pointers are refilled on each call and read only by the pass that made it.
int GridLayout::CountCells(RectLayout& self) {
    cells_.clear();
    for (Transform* child : self.GetTransform().Children()) {
        if (!child->Owner().ActiveSelf()) continue;
        if (auto* r = child->Owner().GetComponent<RectLayout>()) cells_.push_back(r);
    }
    return int(cells_.size());
}

GridLayout::Settings GridLayout::Current() const {
    return {Pad, CellSize, Spacing, StartCorner, StartAxis, ChildAlignment, Constraint, ConstraintCount, FitContent};
}

// Compares and stores in one step: the first call returns true, and a repeat with nothing altered
// returns false.
bool GridLayout::TakeSettings() {
    const Settings now = Current();
    // A cell switched on or off, added, taken away or given a rectangle marks the grid itself;
    // only a new order of the children is looked for here.
    const std::vector<Transform*>& children = GetTransform().Children();
    const bool changed = !settingsTaken_ || !(now == taken_) || children != order_;
    if (changed) order_ = children;  // reuses the buffer
    taken_ = now;
    settingsTaken_ = true;
    return changed;
}

void GridLayout::GridSize(int count, Vec2 size, int& columns, int& rows) const {
    // At least 1, because the count is divided by it below.
    const int fixed = std::max(1, int(ConstraintCount));
    if (count <= 0) {
        columns = rows = 0;
        return;
    }
    auto fitting = [&](int axis) {
        const float inner = size[axis] - float(axis == 0 ? Pad.Left + Pad.Right : Pad.Top + Pad.Bottom);
        const float step = CellSize[axis] + Spacing[axis];
        // The last cell needs no gap after it, hence the added spacing: 320 wide with cells of 100
        // and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing an exact
        // fit.
        return step > 0 ? std::max(1, int(std::floor((inner + Spacing[axis] + 0.001f) / step))) : 1;
    };
    switch (Constraint) {
        case GridConstraint::FixedColumnCount:
            columns = std::min(fixed, count);
            // Rounds up: 7 cells in 3 columns take (7 + 2) / 3 = 3 rows.
            rows = (count + fixed - 1) / fixed;
            return;
        case GridConstraint::FixedRowCount:
            rows = std::min(fixed, count);
            columns = (count + fixed - 1) / fixed;
            return;
        case GridConstraint::Flexible:
            if (StartAxis == GridAxis::Horizontal) {
                columns = std::min(fitting(0), count);
                rows = (count + columns - 1) / columns;
            } else {
                rows = std::min(fitting(1), count);
                columns = (count + rows - 1) / rows;
            }
            return;
    }
}

Vec2 GridLayout::SizeFor(int columns, int rows) const {
    return {float(Pad.Left + Pad.Right) + float(columns) * CellSize.x + float(std::max(0, columns - 1)) * Spacing.x,
            float(Pad.Top + Pad.Bottom) + float(rows) * CellSize.y + float(std::max(0, rows - 1)) * Spacing.y};
}

void GridLayout::LayoutSelf(RectLayout& self) {
    if (!FitContent) return;
    const int count = CountCells(self);
    int columns = 0, rows = 0;
    GridSize(count, self.Size(), columns, rows);
    const Vec2 need = SizeFor(columns, rows);
    // Grow along the axis the cells spill over into.
    const bool byRows = Constraint == GridConstraint::FixedColumnCount ||
                        (Constraint == GridConstraint::Flexible && StartAxis == GridAxis::Horizontal);
    // Resizes the axis that GridSize did not measure, so the columns and rows just computed stay
    // valid. An empty grid comes down to its padding.
    if (byRows)
        self.SetSizeWithCurrentAnchors(RectAxis::Vertical, need.y);
    else
        self.SetSizeWithCurrentAnchors(RectAxis::Horizontal, need.x);
}

void GridLayout::LayoutChildren(RectLayout& self) {
    const int count = CountCells(self);
    if (count == 0) return;
    const Vec2 size = self.Size();
    int columns = 0, rows = 0;
    GridSize(count, size, columns, rows);
    const Vec2 block = SizeFor(columns, rows) - Vec2(float(Pad.Left + Pad.Right), float(Pad.Top + Pad.Bottom));
    const Vec2 inner = size - Vec2(float(Pad.Left + Pad.Right), float(Pad.Top + Pad.Bottom));
    // Spare room is split by the alignment: inner 400, block 320 and a fraction of 0.5 start the
    // cells 40 past the padding.
    const float startX = float(Pad.Left) + (inner.x - block.x) * AnchorFractionX(ChildAlignment);
    const float startY = float(Pad.Top) + (inner.y - block.y) * AnchorFractionFromTop(ChildAlignment);
    const bool fromRight = StartCorner == GridCorner::UpperRight || StartCorner == GridCorner::LowerRight;
    const bool fromBottom = StartCorner == GridCorner::LowerLeft || StartCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int x = StartAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int y = StartAxis == GridAxis::Horizontal ? i / columns : i % rows;
        if (fromRight) x = columns - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        RectLayout& cell = *cells_[size_t(i)];
        const Vec2 pivot = cell.Pivot();
        cell.SetAnchors({0.f, 1.f}, {0.f, 1.f});
        cell.SetSizeDelta(CellSize);
        // From the parent's top-left corner: right along x, down along y.
        const float left = startX + float(x) * (CellSize.x + Spacing.x);
        const float top = startY + float(y) * (CellSize.y + Spacing.y);
        // From a zero start, with cells of 100, gaps of 10 and a centred pivot, column 1 of row 0
        // lands at (160, -50).
        cell.SetAnchoredPosition({left + pivot.x * CellSize.x, -(top + (1.f - pivot.y) * CellSize.y)});
    }
}

}  // namespace engine
