/*
 * Handles the hero's crosshair and resolves shots into what they hit. A repeating search picks a
 * living target under the resting crosshair; each frame then eases the crosshair towards it and
 * sets its colour. Crosshair shots first find the point under the crosshair, then cast from the
 * gun towards it, while the other shots cast straight from a given point. All of them end in
 * CastWithRay and return the same shared result, so a caller must read or copy it before the next
 * shot.
 */
#include "game/player/targeting/TargetManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraManager.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/runtime/BaseProfile.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::TargetManager, "TargetManager");

namespace game {
namespace {

constexpr const char* kAutoAimSearch = "AutoAimSearch";
constexpr float kShortestDirection = 0.00001f;

Relations RelationBetween(Faction a, Faction b) {
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    // Without a faction manager everyone is neutral, and CastWithRay treats neutral entities as
    // enemies.
    return factions ? factions->GetRelations(a, b) : Relations::Neutral;
}

}  // namespace

void TargetManager::OnCreate() {
    instance.Reset(this);
    chatacterLayerNumber = engine::Layers::NameToLayer("Character");
}

void TargetManager::OnDestroy() {
    // If another manager has taken over the instance, it must stay registered.
    if (instance.Get() == this) instance.Reset();
}

void TargetManager::OnStart() {
    player.Reset(dynamic_cast<Human*>(EntityManager::Instance().Player()));
    castResult = CastResult{};
    if (!Camera) Camera.Reset(SceneCamera());
    if (!CrosshairImage) engine::Log::Warning("Crosshair Image is not set!");
    if (CrosshairImage && CrosshairStart) {
        crosshairImagePosition = RestPosition();
        ropeAimPosition = crosshairImagePosition;
        // The repeating call first fires after one full interval, so this search covers the time
        // before it.
        AutoAimSearch();
        InvokeRepeating(kAutoAimSearch, aimingUpdateRate, aimingUpdateRate, [this] { AutoAimSearch(); });
        LoadAutoAim();
    } else {
        // With no crosshair or rest point the search never starts and the stored setting is not
        // loaded.
        UseAutoAim = false;
    }
}

engine::Camera* TargetManager::SceneCamera() {
    if (const CameraManager* cameras = CameraManager::Instance())
        if (engine::Camera* camera = cameras->GetCamera()) return camera;
    return engine::Camera::Main();
}

engine::Camera* TargetManager::GameCamera() const {
    if (engine::Camera* camera = Camera.Get()) return camera;
    return SceneCamera();
}

float TargetManager::FarClip() const {
    const engine::Camera* camera = GameCamera();
    return camera ? camera->FarClipPlane : Weapon::FarClipWithoutCamera;
}

glm::vec3 TargetManager::RestPosition() const {
    if (const engine::RectLayout* rest = CrosshairStart.Get()) return rest->GetTransform().Position();
    // Screen coordinates: 1920 by 1080 gives (960, 540).
    return glm::vec3(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f, 0.f);
}

glm::vec3 TargetManager::CurrCrosshairPosition() const {
    if (const engine::Image* image = CrosshairImage.Get()) return image->GetTransform().Position();
    return RestPosition();
}

engine::Ray TargetManager::GetCameraScreenPointToRay() const {
    const engine::Camera* camera = GameCamera();
    if (!camera) return engine::Ray(glm::vec3(0.f), glm::vec3(0, 0, 1));
    // Uses the resting point, not the drawn crosshair. Otherwise a crosshair that had followed a
    // target would steer the next search and hold on to that target.
    const glm::vec3 rest = RestPosition();
    return camera->ScreenPointToRay(glm::vec2(rest.x, rest.y));
}

glm::vec3 TargetManager::TargetLocalOffset() const {
    const engine::Transform* target = AutoAimTarget.Get();
    if (!target) return glm::vec3(0.f);
    // The offset is given in the target's own axes, so it turns with the target.
    return target->Right() * autoAimOffset.x + target->Up() * autoAimOffset.y + target->Forward() * autoAimOffset.z;
}

// --- auto aim ----------------------------------------------------------------------------

void TargetManager::AutoAimSearch() {
    // Cleared first, so that each early return below leaves no target.
    AutoAimTarget.Reset();
    if (!Enabled()) return;
    if (!GameCamera()) return;
    engine::RaycastHit hit;
    // Only the first thing hit counts, so an object on the aiming layers hides a target behind it.
    if (!engine::Physics::Raycast(GetCameraScreenPointToRay(), &hit, FarClip(), AimingLayerMask)) return;
    engine::SceneObject* object = hit.Object();
    HitEntity* entity = object ? object->GetComponent<HitEntity>() : nullptr;
    if (!entity || entity->IsDead()) return;
    AutoAimTarget.Reset(&entity->GetTransform());
    autoAimOffset = entity->NPCShootVectorOffset();
}

void TargetManager::LoadAutoAim() {
    UseAutoAim = BaseProfile::ResolveValue<bool>(AutoAimKey, true);
    // Set without notification, so that showing the loaded value does not pass for a change by the
    // user.
    if (engine::Toggle* toggle = AutoAimToggle.Get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
}

void TargetManager::SaveAutoAim() { BaseProfile::StoreValue<bool>(UseAutoAim, AutoAimKey); }

void TargetManager::ChangeAutoAim() {
    UseAutoAim = !UseAutoAim;
    if (engine::Toggle* toggle = AutoAimToggle.Get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
    // With auto aim off OnFrame no longer moves the image, so it has to be put back here.
    if (engine::Image* image = CrosshairImage.Get()) image->GetTransform().SetPosition(RestPosition());
    SaveAutoAim();
}

// --- the crosshair -----------------------------------------------------------------------

void TargetManager::OnFrame() {
    // The share of the remaining way covered this frame. At speed 10, a frame of 0.02 s covers 0.2
    // of it; a frame of 0.3 s would give 3 and overshoot, so it is limited to 1.
    const float t = std::clamp(autoAimPositioningSpeed * engine::Time::DeltaTime(), 0.f, 1.f);
    ropeAimPosition += (crosshairImagePosition - ropeAimPosition) * t;
    engine::Image* image = CrosshairImage.Get();
    if (UseAutoAim && image) image->GetTransform().SetPosition(ropeAimPosition);
    // Runs after the easing, so the image heads for the goal worked out in the previous frame.
    UpdateCrosshair();
}

void TargetManager::UpdateCrosshair() {
    engine::Image* image = CrosshairImage.Get();
    if (!image) return;
    // A hidden crosshair keeps its last goal, as the code below does not run.
    if (HideCrosshair) {
        if (image->Enabled()) image->SetEnabled(false);
        return;
    }
    if (!image->Enabled()) image->SetEnabled(true);
    const engine::Transform* target = AutoAimTarget.Get();
    const engine::Camera* camera = GameCamera();
    if (target && camera) {
        crosshairImagePosition =
            MoveCrosshair ? camera->WorldToScreenPoint(target->Position() + TargetLocalOffset()) : RestPosition();
        // Red needs both the colour option and auto aim, although the target search runs with auto
        // aim off too.
        image->SetColor(ColorCrosshair && UseAutoAim ? engine::Color{1.f, 0.f, 0.f, 1.f} : CrosshairColor);
    } else {
        crosshairImagePosition = RestPosition();
        image->SetColor(CrosshairColor);
    }
}

// --- shots -------------------------------------------------------------------------------

CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const glm::vec3& scatterVector, RangedWeapon* customWeapon) {
    glm::vec3 unused(0.f);
    // Without a custom weapon the distance is 0, which the longer overload turns into the camera's
    // far clip distance.
    return ShootFromCamera(owner, scatterVector, unused, customWeapon ? customWeapon->AttackDistance : 0.f,
                           customWeapon, false);
}

CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const glm::vec3& scatterVector, glm::vec3& shotDirVector,
                                           float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShoot) {
    if (maxShotDistance <= 0.f) maxShotDistance = FarClip();
    RangedWeapon* weapon = customWeapon;
    if (!weapon) {
        // The fallback is the hero's current weapon, whoever `owner` is. The cast gives null for a
        // weapon that is not ranged.
        if (Human* hero = player.Get())
            if (WeaponController* controller = hero->GetComponent<WeaponController>())
                weapon = dynamic_cast<RangedWeapon*>(controller->CurrentWeapon());
    }
    engine::Camera* camera = GameCamera();
    if (!weapon || !camera) {
        engine::Log::Warning(!weapon ? "TargetManager: a crosshair shot without a gun is not made"
                                     : "TargetManager: a crosshair shot without a camera is not made");
        castResult = CastResult{};
        // A fresh record starts as Enemy, so None has to be set explicitly or the refused shot
        // would look like a hit.
        castResult.TargetType = TargetType::None;
        return castResult;
    }
    const float farClip = FarClip();
    const glm::vec3 crosshair = CurrCrosshairPosition();
    const engine::Ray aimRay = camera->ScreenPointToRay(glm::vec2(crosshair.x, crosshair.y));
    engine::RaycastHit aimHit;
    // The crosshair ray only chooses where to aim. What the shot hits is decided by the second
    // cast from the gun, which can be stopped by something the camera sees past.
    const glm::vec3 aimPoint = engine::Physics::Raycast(aimRay, &aimHit, farClip, ShootingLayerMask)
                                   ? aimHit.point
                                   : aimRay.GetPoint(farClip);

    const engine::Transform* muzzle = weapon->Muzzle.Get();
    glm::vec3 origin = muzzle ? muzzle->Position() : weapon->GetTransform().Position();
    if (humanoidShoot && owner) {
        const engine::Transform& body = owner->GetTransform();
        // Keeps the gun's sideways offset, but fixes its height and drops its forward offset. With
        // a hold height of 1.4, a local muzzle at (0.3, 1.1, 0.6) becomes (0.3, 1.4, 0), so the
        // arm pose does not move the start of the shot up, down or forward.
        const glm::vec3 local = body.InverseTransformPoint(origin);
        origin = body.TransformPoint(glm::vec3(local.x, HumanoidWeaponHoldPosition.y, 0.f));
    }
    glm::vec3 dir = aimPoint - origin;
    const float length = glm::length(dir);
    // An aim point on top of the origin gives a zero direction instead of a division by almost
    // nothing.
    dir = length < kShortestDirection ? glm::vec3(0.f) : dir / length;
    const glm::vec3 muzzleForward = muzzle ? muzzle->Forward() : weapon->GetTransform().Forward();
    // An aim point behind the muzzle, such as a wall between camera and gun, would send the shot
    // backwards; it goes along the camera's view instead.
    if (!weapon->IgnoreMuzzleDirection && glm::dot(dir, muzzleForward) < 0.f) dir = camera->GetTransform().Forward();
    // Scatter is added to a unit vector, so its size sets the angle: 0.1 at right angles turns the
    // shot by about 5.7 degrees. The sum is then brought back to length 1.
    dir += scatterVector;
    const float scattered = glm::length(dir);
    dir = scattered < kShortestDirection ? glm::vec3(0.f) : dir / scattered;
    shotDirVector = dir;
    engine::Ray ray;
    ray.origin = origin;
    ray.direction = dir;
    return CastWithRay(owner, ray, maxShotDistance);
}

CastResult& TargetManager::ShootAt(HitEntity* owner, const glm::vec3& direction, float maxShootDistance) {
    // The hold position is added along the world axes and does not turn with the owner. Without an
    // owner it is itself the starting point.
    const glm::vec3 from = (owner ? owner->GetTransform().Position() : glm::vec3(0.f)) + HumanoidWeaponHoldPosition;
    return ShootFromAt(owner, from, direction, maxShootDistance);
}

CastResult& TargetManager::ShootFromAt(HitEntity* owner, const glm::vec3& fromPos, const glm::vec3& direction,
                                       float maxShootDistance) {
    return CastWithRay(owner, engine::Ray(fromPos, direction), maxShootDistance);
}

CastResult& TargetManager::ResetResult(const engine::Ray& ray, float maxDistance) {
    castResult.TargetObject.Reset();
    castResult.HitEntity.Reset();
    castResult.TargetType = TargetType::None;
    castResult.HitVector = ray.direction;
    castResult.RayLength = maxDistance;
    // Describes a miss, with the end point at full range: from (0, 1, 0) along (0, 0, 1) for 50
    // units it is (0, 1, 50).
    castResult.HitPosition = ray.origin + ray.direction * maxDistance;
    return castResult;
}

CastResult& TargetManager::CastWithRay(HitEntity* owner, const engine::Ray& ray, float maxDistance) {
    if (maxDistance <= 0.f) maxDistance = FarClip();
    // Must come before the cast, since a miss returns this record as it stands and a hit
    // overwrites only part of it.
    ResetResult(ray, maxDistance);
    engine::RaycastHit hit;
    // A shot passes through trigger volumes (sensors, sight spheres): only solid things stop it.
    if (!engine::Physics::Raycast(ray, &hit, maxDistance, ShootingLayerMask, engine::QueryTriggerInteraction::Ignore))
        return castResult;
    engine::SceneObject* object = hit.Object();
    castResult.TargetObject.Reset(object);
    castResult.TargetType = TargetType::Default;
    castResult.HitPosition = hit.point;
    castResult.RayLength = glm::length(hit.point - ray.origin);
    HitEntity* entity = object ? object->GetComponent<HitEntity>() : nullptr;
    // A shot that meets its own shooter stops there, but names no entity and stays Default.
    if (entity == owner) return castResult;
    castResult.HitEntity.Reset(entity);
    // A dead entity is still reported, but as Default and not as an enemy.
    if (!entity || entity->IsDead()) return castResult;
    // A shot without an owner is judged as coming from NoneFaction.
    const Relations relation = RelationBetween(owner ? owner->Faction : Faction::NoneFaction, entity->Faction);
    if (relation == Relations::Friendly) return castResult;
    castResult.TargetType = TargetType::Enemy;
    // A negative layer number cannot be used as a shift below, so piercing is skipped then.
    if (dynamic_cast<VehicleStatus*>(entity) && chatacterLayerNumber >= 0) {
        engine::RaycastHit inside;
        const engine::Ray pierce(hit.point, ray.direction);
        // The second ray starts on the vehicle's surface and tests only the character layer, so
        // the bodywork cannot block it; layer 8, for example, gives the mask 256.
        if (engine::Physics::Raycast(pierce, &inside, VehiclePierceRange, 1u << uint32_t(chatacterLayerNumber))) {
            engine::SceneObject* person = inside.Object();
            if (HitEntity* passenger = person ? person->GetComponent<HitEntity>() : nullptr) {
                // The person inside replaces the vehicle as the entity and hit point, while the
                // target object and ray length still describe the hit on the vehicle.
                castResult.HitPosition = inside.point;
                castResult.HitEntity.Reset(passenger);
            }
        }
    }
    return castResult;
}

}  // namespace game
