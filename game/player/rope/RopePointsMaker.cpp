/*
 * CreateCurve stores the helix in this object's own list, and straighteningPoints derives each
 * flatter curve from it unchanged; both return the same buffer, overwritten by the next call.
 */
#include "game/player/rope/RopePointsMaker.h"

#include <algorithm>
#include <cmath>

namespace game::RopeNamespace {

const std::vector<glm::vec3>& RopePointsMaker::CreateCurve(float distance_) {
    // The slope of the radius, the ratio taken as an angle.
    const float k = std::tan(maxR / maxL);
    const float length = std::min(maxL, distance_);
    const int n = int(length / dz);
    clear();
    push_back({0.f, 0.f, 0.f});
    curR = 0.f;
    curPhi = 0.f;
    curZ = 0.f;
    for (int i = 0; i < n; ++i) {
        curPhi += phiSpeed;
        curZ += dz;
        CPoint p{0.f, curPhi, curZ};
        // The radius tapers to 0 at length: for a distance of 5 it is about 0.005 x 4.9 = 0.0245
        // at z = 0.1.
        p.SetR(k * (length - curZ));
        curR = p.r;
        push_back(p);
    }
    // Beyond maxL the rope runs straight.
    push_back({0.f, 0.f, distance_});
    points.clear();
    for (const CPoint& p : *this) points.push_back(p.ToVector3());
    return points;
}

const std::vector<glm::vec3>& RopePointsMaker::straighteningPoints(float progress) {
    points.clear();
    for (const CPoint& p : *this) points.push_back(p.decreaseR(progress).ToVector3());
    return points;
}

}  // namespace game::RopeNamespace
