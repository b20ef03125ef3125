/*
 * Runs the counter as two linked parts, a borrowed camera and a weapon sliding along its local x
 * axis. InitShop takes the camera first and then starts the slide as a routine; DeInitShop starts
 * the slide back and returns the camera. cameraTaken tells whether there is a camera to return,
 * and lastMovableObject remembers which weapon was brought forward.
 */
#include "game/shell/store/AmmoShop.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/player/Player.h"
#include "game/shell/PlayerStoreProfile.h"

ENGINE_REGISTER_COMPONENT(game::AmmoShop, "AmmoShop");

namespace game {

namespace {

// One step from x = 0 towards -1 with maxStep 0.25 gives -0.25. The last step lands on the goal
// itself, so it cannot overshoot, and a zero length never reaches the division.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    if (length <= maxStep || length == 0.f) return to;
    return from + way / length * maxStep;
}

}  // namespace

engine::SceneObject* AmmoShop::CurrentWeapon() const {
    // The sign is tested before the cast, as a negative index would turn into a huge size_t. An
    // empty rack gives null as well.
    if (currentWeapIndex < 0 || size_t(currentWeapIndex) >= Weapons.size()) return nullptr;
    return Weapons[size_t(currentWeapIndex)].WeaponObject.Get();
}

void AmmoShop::InitShop() {
    engine::SceneObject* weapon = CurrentWeapon();
    if (!weapon) {
        engine::Log::Error("AmmoShop: no weapon " + std::to_string(currentWeapIndex) + " on the rack to show; the counter stays closed");
        return;
    }
    // The camera comes first: if it is refused, no weapon has moved.
    if (!InitCamera()) return;
    // A slide still running stops; a different weapon left out goes back at once.
    StopAllRoutines();
    // This call stops all routines too, so it must stay ahead of the StartRoutine below.
    if (engine::SceneObject* last = lastMovableObject.Get(); last && last != weapon) MoveWeaponImmediatly(last, false);
    lastMovableObject.Reset(weapon);
    StartRoutine(MoveWeapon(engine::Ref<engine::SceneObject>(weapon), true));
}

void AmmoShop::DeInitShop() {
    if (!cameraTaken) {
        engine::Log::Warning("AmmoShop: the counter is not open; nothing to close");
        return;
    }
    if (engine::SceneObject* last = lastMovableObject.Get()) StartRoutine(MoveWeapon(engine::Ref<engine::SceneObject>(last), false));
    lastMovableObject.Reset();
    DeInitCamera();
}

void AmmoShop::OnDisable() {
    // Only the camera is handed back. lastMovableObject stays set, so the next InitShop can still
    // put back a weapon left forward.
    if (cameraTaken) DeInitCamera();
}

bool AmmoShop::InitCamera() {
    CameraManager* manager = CameraManager::Instance();
    CameraMode* counter = cameraMode.Get();
    engine::SceneObject* weapon = CurrentWeapon();
    if (!manager || !counter || !weapon) {
        engine::Log::Error(std::string("AmmoShop: no ") + (!manager ? "game camera" : !counter ? "counter camera mode" : "weapon") +
                           " to open the counter with");
        return false;
    }
    // Opened again while open, the camera to give back stays the one from before.
    if (!cameraTaken) {
        oldCameraMode.Reset(manager->GetCurrentCameraMode());
        oldCameraTarget.Reset(manager->CameraTarget.Get());
        cameraTaken = true;
    }
    manager->SetMode(counter, false);
    // The weapon is looked up again after the mode switch, so one that is no longer current does
    // not become the target. Returning cameraTaken reports a counter that was closed during the
    // switch.
    if (CurrentWeapon() == weapon) manager->SetCameraTarget(&weapon->GetTransform());
    return cameraTaken;
}

void AmmoShop::DeInitCamera() {
    // The state is copied out and cleared before the manager is called, so a close that comes in
    // during those calls finds nothing left to return.
    cameraTaken = false;
    CameraMode* mode = oldCameraMode.Get();
    engine::Transform* target = oldCameraTarget.Get();
    oldCameraMode.Reset();
    oldCameraTarget.Reset();
    CameraManager* manager = CameraManager::Instance();
    if (!manager) return;
    // What went away meanwhile is not handed back: the camera keeps what it has.
    if (target) manager->SetCameraTarget(target);
    else engine::Log::Warning("AmmoShop: the camera's earlier target is gone; it keeps its present one");
    if (mode) manager->SetMode(mode, false);
    else engine::Log::Warning("AmmoShop: the camera's earlier mode is gone; it keeps its present one");
}

engine::Routine AmmoShop::MoveWeapon(engine::Ref<engine::SceneObject> object, bool forward) {
    engine::SceneObject* o = object.Get();
    if (!o) co_return;
    glm::vec3 goal = o->GetTransform().LocalPosition();
    // Only x changes; the weapon keeps its own y and z on the rack.
    goal.x = forward ? float(PushStrength) : 0.f;
    // Written as a negation so that NaN is caught along with zero and negative speeds.
    if (!(PushSpeed > 0.f)) {
        // A slide that never gets there would run for ever: the weapon is put there at once.
        engine::Log::Warning("AmmoShop: PushSpeed " + std::to_string(PushSpeed) + " is no forward step; the weapon is placed at once");
        o->GetTransform().SetLocalPosition(goal);
        co_return;
    }
    for (;;) {
        // Looked up afresh each frame, because the object may go away while the routine waits.
        o = object.Get();
        if (!o) co_return;
        engine::Transform& t = o->GetTransform();
        t.SetLocalPosition(MoveTowards(t.LocalPosition(), goal, PushSpeed));
        // With a goal of -1 and a speed of 0.24, the fourth step reaches -0.96; that is within
        // 0.1, so the slide ends there, slightly short.
        if (glm::distance(t.LocalPosition(), goal) < ArriveDistance) co_return;
        co_await engine::EndOfFrame{};
    }
}

void AmmoShop::MoveWeaponImmediatly(engine::SceneObject* object, bool forward) {
    // Stops every slide of this counter, even when there is no object to place.
    StopAllRoutines();
    if (!object) return;
    engine::Transform& t = object->GetTransform();
    glm::vec3 p = t.LocalPosition();
    p.x = forward ? float(PushStrength) : 0.f;
    t.SetLocalPosition(p);
}

}  // namespace game
