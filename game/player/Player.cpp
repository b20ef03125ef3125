#include "game/player/Player.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/combat/WeaponController.h"
#include "game/player/AnimationController.h"

ENGINE_REGISTER_COMPONENT(game::Player, "Player");

namespace game {

// --- properties ---------------------------------------------------------------------------

bool Player::ToHighToFly() const {
    const AnimationController* locomotion = Locomotion();
    return IsFlying() && locomotion && GetTransform().Position().y > locomotion->MaxHigh;
}

game::WeaponController* Player::WeaponController() {
    if (!weaponController) weaponController.Reset(GetComponent<game::WeaponController>());
    return weaponController.Get();
}

glm::vec3 Player::LookVector() const {
    const glm::vec3 f = GetTransform().Forward();
    const engine::Transform* camera = cam.Get();
    if (!camera) return f;
    glm::vec3 c = camera->Forward();
    const float d = glm::dot(c, f);
    if (d < 0.f) c -= 2.f * d * f;
    return c;
}

AnimationController* Player::Locomotion() const { return GetComponent<AnimationController>(); }

// --- hooks --------------------------------------------------------------------------------

void Player::OnStart() {
    if (smallDynamicLayerNumber == -1) smallDynamicLayerNumber = engine::Layers::NameToLayer("SmallDynamic");
}

void Player::OnEnable() {
    const engine::Ref<Player> self(this);
    Human::OnEnable();
    PlayerEnableEvent.Invoke();
    if (!self.Live()) return;
    if (AnimationController* locomotion = Locomotion()) locomotion->SetCapsuleToVertical();
}

void Player::OnDisable() { PlayerDisableEvent.Invoke(); }

// --- set-up and stats ---------------------------------------------------------------------

void Player::Initialization(bool setUpHealth) { Human::Initialization(setUpHealth); }

void Player::UpdateStats() {}

void Player::ChangeStaminaForJump() {
    stats.stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

void Player::ResetMoveState() {
    defMoveState = MoveState::Default;
    if (AnimationController* locomotion = Locomotion()) locomotion->ResetDrag();
}

void Player::ResetRotation() {
    engine::Transform& t = GetTransform();
    t.SetRotation(engine::Quaternion::Euler(0.f, t.EulerAngles().y, 0.f));
}

void Player::AddHealth(float amount) {
    Health.Change(amount);
    if (Health.Current > Health.Max) Health.Current = Health.Max;
}

void Player::AddAmmoForCurrentWeapon() {}

bool Player::CheckIsPlayerWeapon(const Weapon* weapon) {
    game::WeaponController* weapons = WeaponController();
    return weapons && weapons->CheckIsThisWeaponControllerWeapon(weapon);
}

void Player::ShowWeapon() {
    if (game::WeaponController* weapons = WeaponController()) weapons->ShowWeapon();
}

void Player::BakeRootModelOnPose(engine::SceneObject* newPose) {
    engine::SceneObject* model = rootModel.Get();
    if (newPose && model) CopyTransformRecurse(newPose->GetTransform(), *model);
}

}  // namespace game
