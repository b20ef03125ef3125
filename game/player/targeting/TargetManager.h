#pragma once
// The hero's aiming service. It keeps the on-screen crosshair (shown or hidden, where it
// stands, its colour), looks for an auto-aim target under the crosshair twice a second, keeps
// the auto-aim switch in the save store, and makes every hit-scan shot of the game: the
// hero's and the vehicle guns' shots leave the muzzle towards the point under the crosshair,
// NPC shots leave a given point or the shooter's hold position. Every cast fills the one
// shared CastResult: what was hit, where, and whether it is an enemy of the shooter. A cast
// that hits a vehicle looks 4 units further for a character inside it.

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Toggle.h"
#include "game/combat/weapons/WeaponNameList.h"
#include "game/player/targeting/CastResult.h"
#include "game/player/body/Human.h"

namespace game {

class HitEntity;
class RangedWeapon;

class TargetManager : public engine::Component {
public:
    static constexpr float VehiclePierceRange = 4.f;
    static constexpr std::string_view AutoAimKey = "AutoAim";
    // The layer "Character", looked up at creation; -1 before.
    static inline int chatacterLayerNumber = -1;

    // --- fields, in declaration order
    // Layers searched for an auto-aim target, and layers that stop a shot.
    uint32_t AimingLayerMask = 0;
    uint32_t ShootingLayerMask = 0;
    // Not read here.
    WeaponNameList weaponsWithoutAim = WeaponNameList::None;
    // The crosshair is hidden (while a melee attack plays).
    bool HideCrosshair = false;
    // The one result that every cast fills and returns; a caller that needs it after the next
    // cast copies it.
    CastResult castResult;
    engine::Ref<engine::Image> CrosshairImage;
    engine::Color CrosshairColor{1.f, 1.f, 1.f, 1.f};
    // The crosshair's rest position (the screen centre).
    engine::Ref<engine::RectLayout> CrosshairStart;
    // Rate per second at which the crosshair follows its target position.
    float autoAimPositioningSpeed = 1.f;
    // Seconds between auto-aim searches.
    float aimingUpdateRate = 0.5f;
    // Where the crosshair should be, in screen space.
    glm::vec3 crosshairImagePosition{0.f};
    bool UseAutoAim = false;
    engine::Ref<engine::Toggle> AutoAimToggle;
    // The crosshair moves onto the target / turns red on it; the hero sets both each step.
    bool MoveCrosshair = true;
    bool ColorCrosshair = true;
    engine::Ref<engine::Transform> AutoAimTarget;
    // The game camera; the camera manager's camera (else the main camera) when unset.
    engine::Ref<engine::Camera> Camera;
    // Offset from a shooter's position to its gun.
    glm::vec3 HumanoidWeaponHoldPosition{0.f, 1.f, 0.f};
    // The smoothed crosshair position (the rope aims at it).
    glm::vec3 ropeAimPosition{0.f};
    engine::Ref<Human> player;
    // The target's aim offset in its own axes.
    glm::vec3 autoAimOffset{0.f};

    // The registered manager, or null when the scene has none.
    static TargetManager* Instance() { return instance.Live(); }
    // The camera manager's camera, else the scene's main camera.
    static engine::Camera* SceneCamera();

    // --- shots
    // The crosshair shot with the weapon's reach, keeping no direction.
    CastResult& ShootFromCamera(HitEntity* owner, const glm::vec3& scatterVector, RangedWeapon* customWeapon);
    // The crosshair shot: from the weapon's muzzle (or, for a humanoid, its hold point) towards
    // the point under the crosshair, plus the scatter. Without a weapon (neither `customWeapon`
    // nor a gun in the hero's hands) nothing is cast and the empty result comes back.
    CastResult& ShootFromCamera(HitEntity* owner, const glm::vec3& scatterVector, glm::vec3& shotDirVector,
                                float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShoot);
    // From the owner's hold point along the direction.
    CastResult& ShootAt(HitEntity* owner, const glm::vec3& direction, float maxShootDistance);
    CastResult& ShootFromAt(HitEntity* owner, const glm::vec3& fromPos, const glm::vec3& direction,
                            float maxShootDistance);
    // The cast itself; maxDistance <= 0 is the camera's far clip.
    CastResult& CastWithRay(HitEntity* owner, const engine::Ray& ray, float maxDistance);
    // The camera ray through the rest position.
    engine::Ray GetCameraScreenPointToRay() const;

    // --- the crosshair
    // autoAimOffset in the target's axes; zero without a target.
    glm::vec3 TargetLocalOffset() const;
    glm::vec3 CurrCrosshairPosition() const;
    glm::vec3 RopeAimPosition() const { return ropeAimPosition; }

    // --- the auto-aim switch, stored under "AutoAim" (on when nothing is stored)
    void LoadAutoAim();
    void SaveAutoAim();
    void ChangeAutoAim();

    // One auto-aim search (run every aimingUpdateRate seconds).
    void AutoAimSearch();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AimingLayerMask", &TargetManager::AimingLayerMask);
        v.Field("ShootingLayerMask", &TargetManager::ShootingLayerMask);
        v.Field("weaponsWithoutAim", &TargetManager::weaponsWithoutAim);
        v.Field("HideCrosshair", &TargetManager::HideCrosshair);
        v.Field("CrosshairImage", &TargetManager::CrosshairImage);
        v.Field("CrosshairColor", &TargetManager::CrosshairColor);
        v.Field("CrosshairStart", &TargetManager::CrosshairStart);
        v.Field("autoAimPositioningSpeed", &TargetManager::autoAimPositioningSpeed);
        v.Field("aimingUpdateRate", &TargetManager::aimingUpdateRate);
        v.Field("AutoAimToggle", &TargetManager::AutoAimToggle);
        v.Field("MoveCrosshair", &TargetManager::MoveCrosshair);
        v.Field("ColorCrosshair", &TargetManager::ColorCrosshair);
        v.Field("Camera", &TargetManager::Camera);
        v.Field("HumanoidWeaponHoldPosition", &TargetManager::HumanoidWeaponHoldPosition);
        v.Field("autoAimOffset", &TargetManager::autoAimOffset);
        v.Method("ChangeAutoAim", &TargetManager::ChangeAutoAim);
    }

    // The game camera: the set one, else the scene's camera; null without either.
    engine::Camera* GameCamera() const;

private:
    float FarClip() const;
    glm::vec3 RestPosition() const;
    void UpdateCrosshair();
    // The result cleared for a cast along `ray` of `maxDistance`.
    CastResult& ResetResult(const engine::Ray& ray, float maxDistance);

    static inline engine::Ref<TargetManager> instance;
};

}  // namespace game
