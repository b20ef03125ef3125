#pragma once
// The start grid of a race: where each car stands before the start, as offsets from the
// race's start point before its rotation. Cars stand in one file 7 m apart, or in two files
// 4 m apart side by side with 8 m between rows.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class StartGrid : public engine::Component {
public:
    // `count` offsets, the front place first; none for a count below 1.
    virtual std::vector<glm::vec3> CalculateGrid(int32_t count) const = 0;
};

class OneLineGrid : public StartGrid {
public:
    static constexpr float Spacing = 7.f;
    std::vector<glm::vec3> CalculateGrid(int32_t count) const override;

    template <class V>
    static void DescribeFields(V&) {}
};

class TwoLinesGrid : public StartGrid {
public:
    static constexpr float RowStep = 4.f;   // per place: a row holds two places, 8 m apart
    static constexpr float LineGap = 4.f;   // the second file beside the first
    std::vector<glm::vec3> CalculateGrid(int32_t count) const override;

    template <class V>
    static void DescribeFields(V&) {}
};

}  // namespace game
