#pragma once
// The bare work of an aimed shot, for benchmarks to set beside the game's: the camera ray through
// the crosshair for the aim point (1000 ahead when it hits nothing), then the shot from the
// muzzle to that point, 200 long.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

inline const engine::Collider* BareAimedShot(const engine::Camera& camera, const glm::vec3& crosshair,
                                             const glm::vec3& muzzle) {
    const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(crosshair.x, crosshair.y));
    engine::RaycastHit aimHit;
    const glm::vec3 point = engine::Physics::Raycast(ray, &aimHit, 1000.f, engine::Layers::kAll)
                                ? aimHit.point
                                : ray.GetPoint(1000.f);
    engine::RaycastHit shot;
    engine::Physics::Raycast(engine::Ray(muzzle, point - muzzle), &shot, 200.f, engine::Layers::kAll);
    return shot.collider;
}
