#pragma once
// The six planes of a view volume and the box test against them. Plane normals point into the
// volume; the order is left, right, bottom, top, near, far.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix.h"
#include "engine/math/Plane.h"

namespace engine {

using FrustumPlanes = std::array<Plane, 6>;

// From a projection times world-to-camera matrix whose clip depth runs -1 (near) to 1 (far).
FrustumPlanes PlanesFromMatrix(const Mat4& viewProjection);

// True when the box is inside or crosses the volume. Conservative near the volume's edges
// (a box just off a corner may pass), as every plane test is.
bool BoxInPlanes(const FrustumPlanes& planes, const Bounds& box);

}  // namespace engine
