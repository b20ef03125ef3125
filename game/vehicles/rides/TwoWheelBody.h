#pragma once
// What the motorcycle and the bicycle do to their body alike: the roll about the bike's own
// forward axis held while it is ridden (its angular speed about that axis taken away each
// step), and the roll set with the pitch and yaw kept.

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"

namespace game {

inline void HoldRoll(engine::Body& body) {
    const glm::vec3 forward = body.Rotation() * glm::vec3(0.f, 0.f, 1.f);
    const glm::vec3 w = body.AngularVelocity();
    const float about = glm::dot(w, forward);
    if (about != 0.f) body.SetAngularVelocity(w - about * forward);
}

inline float Roll(const engine::Transform& t) { return t.EulerAngles().z; }

inline void SetRoll(engine::Transform& t, float roll) {
    const glm::vec3 euler = t.EulerAngles();
    t.SetEulerAngles(glm::vec3(euler.x, euler.y, roll));
}

}  // namespace game
