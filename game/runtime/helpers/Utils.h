#pragma once
// Static utilities.

#include "engine/core/Transform.h"

namespace game::Utils {

// Copies the local position, rotation and scale of `ethalon` onto `subject`, then into each
// child of `subject` that matches a child of `ethalon`: the child at the same index when it
// has the same name, else the first child of that name. Restores a pooled vehicle's parts.
void CopyTransforms(const engine::Transform& ethalon, engine::Transform& subject);

}  // namespace game::Utils
