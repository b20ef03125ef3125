#pragma once
// Places the active child elements of its element in a grid of equal cells, in child order:
// along rows (or columns, by `StartAxis`) from `StartCorner`, inside the padding, the block of
// cells aligned by `ChildAlignment`. Columns are as many as fit the width, or fixed by the
// constraint. With `FitContent` the element grows or shrinks to hold every cell (along the
// axis the cells spill over into), so a scroll list's content can scroll exactly as far as
// its items reach.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/render/BoxAnchor.h"
#include "engine/ui/RectLayout.h"

namespace engine {

enum class GridCorner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
inline constexpr EnumEntry<GridCorner> kGridCornerNames[] = {{GridCorner::UpperLeft, "UpperLeft"},
                                                             {GridCorner::UpperRight, "UpperRight"},
                                                             {GridCorner::LowerLeft, "LowerLeft"},
                                                             {GridCorner::LowerRight, "LowerRight"}};
constexpr std::span<const EnumEntry<GridCorner>> EnumMembers(GridCorner) { return kGridCornerNames; }

enum class GridAxis : int32_t { Horizontal = 0, Vertical = 1 };
inline constexpr EnumEntry<GridAxis> kGridAxisNames[] = {{GridAxis::Horizontal, "Horizontal"},
                                                         {GridAxis::Vertical, "Vertical"}};
constexpr std::span<const EnumEntry<GridAxis>> EnumMembers(GridAxis) { return kGridAxisNames; }

enum class GridConstraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
inline constexpr EnumEntry<GridConstraint> kGridConstraintNames[] = {
    {GridConstraint::Flexible, "Flexible"},
    {GridConstraint::FixedColumnCount, "FixedColumnCount"},
    {GridConstraint::FixedRowCount, "FixedRowCount"}};
constexpr std::span<const EnumEntry<GridConstraint>> EnumMembers(GridConstraint) { return kGridConstraintNames; }

struct Padding {
    int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
    bool operator==(const Padding&) const = default;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Left", &Padding::Left);
        v.Field("Right", &Padding::Right);
        v.Field("Top", &Padding::Top);
        v.Field("Bottom", &Padding::Bottom);
    }
};

class GridLayout : public Component, public LayoutController {
public:
    struct Padding Pad;
    Vec2 CellSize{100.f, 100.f};
    Vec2 Spacing{0.f, 0.f};
    GridCorner StartCorner = GridCorner::UpperLeft;
    GridAxis StartAxis = GridAxis::Horizontal;
    BoxAnchor ChildAlignment = BoxAnchor::UpperLeft;
    GridConstraint Constraint = GridConstraint::Flexible;
    int32_t ConstraintCount = 2;
    bool FitContent = false;

    // Columns and rows for `count` cells in an element of `size`.
    void GridSize(int count, Vec2 size, int& columns, int& rows) const;
    // The size that holds `columns` by `rows` cells with the padding and spacing.
    Vec2 SizeFor(int columns, int rows) const;

    void LayoutSelf(RectLayout& self) override;
    void LayoutChildren(RectLayout& self) override;
    // The settings, or the children it places (which, in what order), changed.
    bool TakeSettings() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Padding", &GridLayout::Pad);
        v.Field("CellSize", &GridLayout::CellSize);
        v.Field("Spacing", &GridLayout::Spacing);
        v.Field("StartCorner", &GridLayout::StartCorner);
        v.Field("StartAxis", &GridLayout::StartAxis);
        v.Field("ChildAlignment", &GridLayout::ChildAlignment);
        v.Field("Constraint", &GridLayout::Constraint);
        v.Field("ConstraintCount", &GridLayout::ConstraintCount);
        v.Field("FitContent", &GridLayout::FitContent);
    }

private:
    struct Settings {
        struct Padding pad;
        Vec2 cellSize{0.f}, spacing{0.f};
        GridCorner startCorner = GridCorner::UpperLeft;
        GridAxis startAxis = GridAxis::Horizontal;
        BoxAnchor childAlignment = BoxAnchor::UpperLeft;
        GridConstraint constraint = GridConstraint::Flexible;
        int32_t constraintCount = 0;
        bool fitContent = false;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    int CountCells(RectLayout& self);
    std::vector<RectLayout*> cells_;  // reused
    // The children in their order when the settings were last taken.
    std::vector<Transform*> order_;
    Settings taken_{};
    bool settingsTaken_ = false;
};

}  // namespace engine
