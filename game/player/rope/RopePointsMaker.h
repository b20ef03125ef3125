#pragma once
// Makes the points of a rope shot: a helix around the rope's axis whose radius shrinks
// linearly to nothing over its first `maxL` units, then a straight piece to the end. The same
// points with a shrinking radius straighten the rope.

#include <vector>

#include <glm/vec3.hpp>

#include "game/player/rope/CPoint.h"

namespace game::RopeNamespace {

class RopePointsMaker : public std::vector<CPoint> {
public:
    float distance = 0.f;  // not read
    // Turn per point (radians), largest radius, helix length and spacing along the axis.
    float phiSpeed = 0.f;
    float maxR = 0.f;
    float maxL = 0.f;
    float dz = 0.f;
    float curR = 0.f;
    float curPhi = 0.f;
    float curZ = 0.f;
    std::vector<glm::vec3> points;

    RopePointsMaker() = default;
    RopePointsMaker(float phiSpeed_, float maxR_, float maxL_, float dz_)
        : phiSpeed(phiSpeed_), maxR(maxR_), maxL(maxL_), dz(dz_) {}

    // The helix for a rope `distance` long, in the rope's local axes (z along the rope).
    const std::vector<glm::vec3>& CreateCurve(float distance);
    // The last curve with every radius shrunk by `progress`.
    const std::vector<glm::vec3>& straighteningPoints(float progress);
};

}  // namespace game::RopeNamespace
