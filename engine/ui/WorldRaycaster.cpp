/*
 * Turns a screen position into a world hit: Pick takes the enabled camera on its own object, sends
 * the camera's ray through the given pick function and copies the hit into a PointerHit. Enabling
 * and disabling add the raycaster to the world's event system and remove it again.
 */
#include "engine/ui/WorldRaycaster.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WorldRaycaster, "UI.WorldRaycaster");

Camera* WorldRaycaster::EventCamera() const {
    Camera* c = GetComponent<Camera>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

bool WorldRaycaster::Pick(Vec2 screen, const WorldPick& pick, PointerHit& result) const {
    const Camera* camera = EventCamera();
    if (!camera || !pick || !camera->PixelRect().Contains(screen)) return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    // With MaxDistance 0, a near plane at 0.5 and a far plane at 100, the reach is 99.5.
    const float reach = MaxDistance > 0 ? MaxDistance : camera->FarClipPlane - camera->NearClipPlane;
    WorldHit hit;
    // A layer must be in both masks to be hit. On a miss `result` keeps its old content.
    if (!pick(ray, reach, EventMask & camera->CullingMask, hit) || !hit.object) return false;
    result = PointerHit{};
    result.object.Reset(hit.object);
    result.distance = hit.distance;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    result.screenPosition = screen;
    result.camera.Reset(const_cast<Camera*>(camera));
    result.fromWorld = true;
    return true;
}

void WorldRaycaster::OnEnable() { InterfaceEvents::Of(Owner().GetWorld()).AddRaycaster(*this); }

void WorldRaycaster::OnDisable() {
    if (auto* es = Owner().GetWorld().GetSystem<InterfaceEvents>()) es->RemoveRaycaster(*this);
}

}  // namespace engine
