#pragma once
// Lays its children out in a row along one axis, `spacing` apart (an authoring command); and
// two markers of the interface's authoring that do nothing in play.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace game {

class ChildArranger : public engine::Component {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    float spacing = 1.f;
    Axis alignmentAxis = Axis::X;

    // Child i at i x spacing along the axis (right, up or forward); another axis puts all at 0.
    void ArrangeChildren();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("spacing", &ChildArranger::spacing);
        v.Field("alignmentAxis", &ChildArranger::alignmentAxis);
        v.Method("ArrangeChildren", &ChildArranger::ArrangeChildren);
    }
};

inline constexpr engine::EnumEntry<ChildArranger::Axis> kChildArrangerAxisNames[] = {
    {ChildArranger::Axis::X, "X"}, {ChildArranger::Axis::Y, "Y"}, {ChildArranger::Axis::Z, "Z"}};
constexpr std::span<const engine::EnumEntry<ChildArranger::Axis>> EnumMembers(ChildArranger::Axis) { return kChildArrangerAxisNames; }

class ChildNavigationEditor : public engine::Component {
public:
    template <class V>
    static void DescribeFields(V& v) {
        (void)v;
    }
};

}  // namespace game
