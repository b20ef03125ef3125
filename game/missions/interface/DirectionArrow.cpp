/*
 * Places the mission arrow and turns it toward the marked mission's current target on each physics
 * step. Refresh and OnPhysicsStep apply the same two conditions, the player's setting and an
 * existing target; the step can only switch the arrow off, while Refresh can also switch it on.
 * QwestArrowToggle stores the player's choice and then calls Refresh so that it shows at once.
 */
#include "game/missions/interface/DirectionArrow.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/QwestProfile.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

ENGINE_REGISTER_COMPONENT(game::DirectionArrow, "DirectionArrow");
ENGINE_REGISTER_COMPONENT(game::QwestArrowToggle, "QwestArrowToggle");

namespace game {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// What the marked mission's current step points at, or null.
engine::SceneObject* MarkedTarget() {
    GameEventManager* events = GameEventManager::InstanceOrNull();
    Qwest* marked = events ? events->MarkedQwest : nullptr;
    BaseTask* step = marked ? marked->GetCurrentTask() : nullptr;
    return step ? step->TaskTarget() : nullptr;
}

Human* Hero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Hero() : nullptr;
}

// The hips of the ragdoll the hero lies as, or null while he is on his feet.
engine::Transform* LyingHips(const Human* hero) {
    const engine::SceneObject* ragdoll = hero ? hero->GetCurrentRagdoll() : nullptr;
    // An inactive ragdoll counts as the hero being on his feet.
    return ragdoll && ragdoll->ActiveInHierarchy() ? hero->GetRagdollHips() : nullptr;
}

}  // namespace

void DirectionArrow::Refresh() {
    DirectionArrow* arrow = instance.Live();
    if (!arrow) return;
    arrow->Owner().SetActive(QwestProfile::QwestArrow() && MarkedTarget() != nullptr);
}

void DirectionArrow::OnCreate() { instance.Reset(this); }

void DirectionArrow::OnStart() {
    const Human* hero = Hero();
    // With the default Shift and a shoot offset of (0, 0.5, 0), the arrow rides 3 units above the
    // hero's position.
    currShift = Shift + (hero ? hero->NPCShootVectorOffset() : glm::vec3(0.f));
}

void DirectionArrow::OnPhysicsStep() {
    engine::SceneObject* target = MarkedTarget();
    if (!target || !QwestProfile::QwestArrow()) {
        Owner().SetActive(false);
        return;
    }
    engine::Transform& self = GetTransform();
    // Forward still comes from the last step's LookAt. The cosine moves the arrow between 0.3
    // ahead of its place and 0.3 behind it.
    const glm::vec3 bob = std::cos(animValue) * BobLength * self.Forward();
    Human* hero = Hero();
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    // A driven vehicle goes before ragdoll and hero. Without a specific prefab the arrow sits at
    // the vehicle's origin.
    DrivableVehicle* vehicle = entry && entry->IsDrivingAVehicle() ? entry->LastDrivableVehicle.Get() : nullptr;
    if (vehicle) {
        const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get();
        self.SetPosition(vehicle->GetTransform().TransformPoint(specific ? specific->ArrowPosOffset : glm::vec3(0.f)) + bob);
    } else if (engine::Transform* hips = LyingHips(hero)) {
        // A step of 0.02 s gives 0.1, a tenth of the remaining gap. The clamp keeps steps longer
        // than 0.2 s from overshooting the hips.
        const float t = std::clamp(engine::Time::DeltaTime() * HipsFollowRate, 0.f, 1.f);
        self.SetPosition(glm::mix(self.Position(), hips->Position() + Shift + bob, t));
    } else if (hero) {
        self.SetPosition(hero->GetTransform().Position() + currShift + bob);
    }
    // Turned after the move, since the direction depends on the new position.
    self.LookAt(target->GetTransform().Position());
    animValue += AnimSpeed;
    // The cosine is equal at both ends, so the wrap doesn't show. At 0.4 a step, a full swing from
    // -pi takes 16 steps.
    if (animValue > kPi) animValue = -kPi;
}

void QwestArrowToggle::OnStart() {
    if (bound) return;
    bound = true;
    if (auto* toggle = GetComponent<engine::Toggle>()) {
        // Set without notifying, so that showing the stored choice doesn't count as a change by
        // the player.
        toggle->SetIsOnWithoutNotify(QwestProfile::QwestArrow());
        toggle->OnValueChanged().AddListener(this, [this](bool on) { Toggle(on); });
    }
}

void QwestArrowToggle::Toggle(bool isChecked) {
    // Stored first, because Refresh reads the setting back.
    QwestProfile::SetQwestArrow(isChecked);
    DirectionArrow::Refresh();
}

}  // namespace game
