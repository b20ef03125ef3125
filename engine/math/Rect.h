#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A 2D rectangle from its minimum corner (x, y) and size. Screen and UI
// code use it; width and height are expected to be non-negative.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    Vec2 position() const { return {x, y}; }

    // Half-open: the minimum edges are inside, the maximum edges are not, so
    // tiled rectangles never both claim a point.
    bool Contains(const Vec2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }

    // True when the interiors overlap; rectangles that only touch do not.
    bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
