/*
 * Drives an overhead orthographic camera over a textured plane that stands in for the city.
 * Creation resolves the map layer, then builds the plane and its thin collider on it. Taps and
 * long presses become rays straight down from the camera, which place the user's mark or click a
 * mark button, while the full map is scrolled and zoomed by moving that same camera within a
 * circle.
 */
#include "game/shell/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShapes.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/shell/map/MarkButton.h"
#include "game/shell/map/MarkForMiniMap.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"

ENGINE_REGISTER_COMPONENT(game::MiniMap, "MiniMap");

namespace game {

MiniMap* MiniMap::Instance() { return FindSceneInstance(instance); }

void MiniMap::ToggleSize() {
    IsFullScreen = !IsFullScreen;
    // Each toggle sets the size of the new state afresh, so zoom applied on the full map is not
    // kept for the next opening.
    if (engine::Camera* camera = MiniMapCamera.Get())
        camera->OrthographicSize = IsFullScreen ? FullMapOrthographicSize : MiniMapOrthographicSize;
    if (IsFullScreen) {
        MyAdsScript::ShowMRecAD("map_mrec");
        return;
    }
    MyAdsScript::HideMrecAD();
    if (KelmRemoteConfig::Inter_Map_Close) MyAdsScript::ShowInterstatialAd("Inter_Map_Close");
}

void MiniMap::OnCreate() {
    if (miniMapLayerNumber == -1) miniMapLayerNumber = engine::Layers::NameToLayer(MiniMapLayerName);
    // A live map registered earlier stays the shared one.
    if (!instance.Live()) instance.Reset(this);
    if (engine::Camera* camera = MiniMapCamera.Get()) camera->OrthographicSize = MiniMapOrthographicSize;
    if (engine::SceneObject* mark = PlayerMark.Get()) mark->SetActive(false);
    // Runs after the layer lookup, whose result it needs.
    BuildMapPlane();
}

void MiniMap::BuildMapPlane() {
    engine::Camera* camera = MiniMapCamera.Get();
    engine::RectLayout* world = WorldSpace.Get();
    if (!camera || !world) return;
    // The number becomes a shift count for the culling mask below, so a negative one must not get
    // past here.
    if (miniMapLayerNumber < 0) {
        engine::Log::Error(std::string("MiniMap: no layer named \"") + MiniMapLayerName + "\"; the map has no plane");
        return;
    }
    // Without a picture of the city the camera keeps the city's layers it was given, and sees
    // the map layer besides.
    camera->CullingMask |= 1u << uint32_t(miniMapLayerNumber);
    engine::SceneObject& made = engine::CreatePrimitive(Owner().GetWorld(), engine::PrimitiveType::Plane);
    made.SetName("MapPlane");
    made.SetLayer(miniMapLayerNumber);
    engine::Transform& t = made.GetTransform();
    t.SetParent(world->GetTransform().Parent(), false);
    t.SetLocalPosition(world->GetTransform().LocalPosition());
    t.SetLocalRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 1.f, 0.f)));
    const engine::Vec2 size = world->Size();
    // The division fits a plane mesh 10 units wide: a map 2000 wide needs a scale of 200. The box
    // below is sized 10 by 10 in the same local units, so it covers the plane at that scale.
    t.SetLocalScale({size.x / 10.f, 0.1f, size.y / 10.f});
    auto material = std::make_shared<engine::Material>("MapPlane", MapPlaneShader);
    material->SetMainTexture(MapTexture);
    material->SetColor(tintColor);
    material->SetColor("_SpecColor", specularColor);
    material->SetColor("_Emission", emessiveColor);
    if (auto* renderer = made.GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
    // A thin box over the plane, for the rays of the long press and the taps.
    auto* box = made.AddComponent<engine::BoxCollider>();
    box->SetSize({10.f, 0.01f, 10.f});
    plane.Reset(&made);
}

// Target is emptied when there is no player, so an old one is not kept.
void MiniMap::ResetTarget() {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player() : nullptr;
    Target.Reset(hero ? &hero->Owner() : nullptr);
}

// The ray reaches as far as the camera's far plane and hits only layers the camera draws. On a
// miss both outputs keep the caller's values.
bool MiniMap::RayDown(const engine::Vec3& offset, engine::Collider*& collider, engine::Vec3& point) const {
    const engine::Camera* camera = MiniMapCamera.Get();
    if (!camera) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->GetTransform().Position() + offset, {0.f, -1.f, 0.f}, &hit, camera->FarClipPlane,
                                  camera->CullingMask))
        return false;
    collider = hit.collider;
    point = hit.point;
    return true;
}

void MiniMap::LocateUserMark(const engine::Vec3& offset) {
    engine::Collider* collider = nullptr;
    engine::Vec3 point(0.f);
    if (!RayDown(offset, collider, point)) return;
    engine::Transform* mark = UserMark.Get();
    if (!mark) return;
    mark->SetPosition(point);
    mark->Owner().SetActive(true);
}

void MiniMap::MarkOnClick(const engine::Vec3& offset) {
    engine::Collider* collider = nullptr;
    engine::Vec3 point(0.f);
    if (!RayDown(offset, collider, point) || !collider) return;
    // Only the first collider hit counts, and the button must sit on that same object; a tap that
    // meets just the plane does nothing.
    if (MarkButton* button = collider->GetComponent<MarkButton>()) button->OnMarkClick();
}

void MiniMap::FullMapControll() {
    engine::Camera* camera = MiniMapCamera.Get();
    engine::RectLayout* world = WorldSpace.Get();
    if (!camera || !world) return;
    const engine::VirtualInput& input = engine::InputSystem::Current().Virtual();
    engine::Transform& t = camera->GetTransform();
    const float size = camera->OrthographicSize;
    // Unscaled time keeps the map moving while game time is slowed or stopped.
    const float dt = engine::Time::UnscaledDeltaTime();
    engine::Vec3 at = t.Position();
    // Multiplied by the view size, so scrolling covers the same share of the view at any zoom.
    at.x += input.GetAxis("Horizontal_Map") * ScrollSpeed * size * dt;
    at.z += input.GetAxis("Vertical_Map") * ScrollSpeed * size * dt;
    const float radius = world->Size().x * 0.5f + 1000.f;
    // MinOrthographicSize must not exceed radius, as std::clamp needs ordered bounds.
    camera->OrthographicSize = std::clamp(size + input.GetAxis("MapZoom") * ZoomSpeed * dt, MinOrthographicSize, radius);
    // Back toward the map's centre once the view leaves the circle the map fills.
    const engine::Vec3 centre = world->GetTransform().Position();
    engine::Vec3 flat{at.x - centre.x, 0.f, at.z - centre.z};
    // Uses the size after zooming, so zooming out also draws the camera inward. A world 4000 wide
    // gives a radius of 3000; at size 1000 the reach is 2000, and a camera 2500 from the centre is
    // pulled back to 2000. At full zoom the reach is 0 and the camera sits on the centre.
    const float reach = std::max(0.f, radius - camera->OrthographicSize);
    // A zero offset is never longer than the reach, so normalize does not see a zero vector.
    if (glm::length(flat) > reach) flat = glm::normalize(flat) * reach;
    t.SetPosition({centre.x + flat.x, at.y, centre.z + flat.z});
}

}  // namespace game
