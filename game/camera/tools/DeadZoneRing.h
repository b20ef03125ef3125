#pragma once
// The debug ring that shows a follow camera's dead zone: switched on by a mode's `dbgRing`, it
// is made (red, radius 3) when the mode starts, then each physics step with a dead zone fitted
// to the zone's half-widths and laid 2 units above the follow point, facing the camera's
// horizontal forward.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace game::DeadZoneRing {

// Makes the ring, or gives the one a mode already has its starting size again, and shows it.
void Show(engine::Ref<engine::SceneObject>& ring);
// Fits the ring to `deadZone` around `followPoint`, facing `camera`'s way (world forward
// without a camera, or when it looks straight up or down); nothing when the ring is gone.
void Fit(const engine::Ref<engine::SceneObject>& ring, const engine::Vec2& deadZone, const engine::Vec3& followPoint,
         const engine::Camera* camera);

}  // namespace game::DeadZoneRing
