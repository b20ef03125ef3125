/*
 * Maintains a marker ring through a reference the caller holds: Show creates or resets it, and Fit
 * then reshapes and places it. Fit never creates a ring, so Show has to come first.
 */
#include "game/camera/tools/DeadZoneRing.h"

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "game/camera/Math.h"
#include "game/camera/tools/RingPrimitive.h"

namespace game::DeadZoneRing {

namespace {
constexpr float kRadius = 3.0f;
constexpr float kThickness = 0.1f;
constexpr int32_t kSegments = 50;
constexpr float kHeight = 2.0f;
}  // namespace

void Show(engine::Ref<engine::SceneObject>& ring) {
    // A live ring is regenerated in place, so repeated calls do not leave extra rings in the
    // scene.
    if (engine::SceneObject* existing = ring.Live())
        RingPrimitive::Generate(*existing, kRadius, kRadius, kThickness, kSegments);
    else
        ring.Reset(&RingPrimitive::Create(kRadius, kRadius, kThickness, kSegments, engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    ring->SetActive(true);
}

void Fit(const engine::Ref<engine::SceneObject>& ring, const engine::Vec2& deadZone, const engine::Vec3& followPoint,
         const engine::Camera* camera) {
    engine::SceneObject* r = ring.Live();
    if (!r) return;
    RingPrimitive::Generate(*r, deadZone.x, deadZone.y, kThickness, kSegments);
    engine::Transform& t = r->GetTransform();
    t.SetPosition(followPoint + engine::Vector::Up * kHeight);
    engine::Vec3 facing = camera ? Math::VectorXZ(camera->GetTransform().Forward()) : engine::Vec3(0.0f);
    // A camera looking straight down has no horizontal forward, and a zero vector gives no heading
    // to turn the ring to.
    if (engine::Vector::SqrMagnitude(facing) <= 0.0f) facing = engine::Vector::Forward;
    t.SetForward(facing);
    r->SetActive(true);
}

}  // namespace game::DeadZoneRing
