/*
 * Gives a station its part in a ride, with the ride's state kept in MetroManager. Stepping into
 * the trigger names the station there. The manager raises InMetro before it calls EnterInMetro,
 * and the callback passed in carries the ride on. ExitFromMetro puts the hero down and lowers
 * InMetro once the exit cutscene is over.
 */
#include "game/population/metro/Metro.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/metro/MetroManager.h"
#include "game/population/metro/MetroMarkForMiniMap.h"
#include "game/vehicles/DrivableVehicle.h"

ENGINE_REGISTER_COMPONENT(game::Metro, "Metro");

namespace game {

namespace {

// Looks the manager up when it runs, because cutscene callbacks call it later, when the manager
// may be gone.
void LeaveMetro() {
    if (MetroManager* manager = MetroManager::InstanceOrNull()) manager->InMetro = false;
}

}  // namespace

void Metro::OnCreate() {
    if (!MetroMark) MetroMark.Reset(GetComponentInChildren<MetroMarkForMiniMap>(true));
    // A mark that already names a station keeps it; taps on the mark act on the station named
    // here.
    if (MetroMarkForMiniMap* mark = MetroMark.Get(); mark && !mark->MainMetro) mark->MainMetro.Reset(this);
}

void Metro::OnStart() {
    // Nothing here tries again: a station that starts while there is no manager stays out of
    // Metros, and the panel's loops pass it by.
    if (MetroManager* manager = MetroManager::InstanceOrNull()) manager->RegisterMetro(this);
}

bool Metro::IsPlayerOnFoot(const engine::Collider& other) {
    const Player* hero = other.GetComponentInParent<Player>();
    if (!hero || hero->IsFlying() || hero->IsSeated()) return false;
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    // Without an entry manager the hero's own state, checked above, decides alone.
    return !(entry && entry->inVehicle);
}

void Metro::OnTriggerBegin(engine::Collider& other) {
    if (!IsPlayerOnFoot(other)) return;
    MetroManager* manager = MetroManager::InstanceOrNull();
    // InMetro stays up until the exit cutscene ends, so a trigger touched while the hero is being
    // put out changes no station and shows no button.
    if (!manager || manager->InMetro) return;
    manager->CurrentMetro.Reset(this);
    manager->ShowGetInButton(true);
}

void Metro::EnterInMetro(CutsceneManager::Callback callback) {
    if (MetroManager* manager = MetroManager::InstanceOrNull()) manager->CurrentMetro.Reset(this);
    CutsceneManager* enter = MainEnterCutsceneManager.Live();
    if (!enter) {
        // A station without its cutscene lets the hero straight in.
        if (callback) callback();
        return;
    }
    enter->Init(std::move(callback), [] { LeaveMetro(); });
}

void Metro::ExitFromMetro() {
    if (MetroManager* manager = MetroManager::InstanceOrNull()) {
        // After a ride from A to B, B is current and no terminus is chosen. A terminus left set
        // would make the first tap on its mark in the next ride start the trip at once.
        manager->CurrentMetro.Reset(this);
        manager->TerminusMetro.Reset(nullptr);
    }
    if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance())
        if (const engine::Transform* point = EnterPoint.Live()) entry->TeleportPlayerToPosition(*point);
    CutsceneManager* exit = MainExitCutsceneManager.Live();
    if (!exit) {
        LeaveMetro();
        return;
    }
    // Both callbacks lower InMetro, so the ride ends whether the cutscene finishes or is stopped.
    exit->Init([] { LeaveMetro(); }, [] { LeaveMetro(); });
}

void Metro::RemoveObstructive() {
    const engine::Transform& t = GetTransform();
    m_ObstructiveRigids.clear();
    for (engine::Collider* collider : engine::Physics::OverlapBox(t.TransformPoint(DeathBox.center), DeathBox.extents, t.Rotation())) {
        engine::Body* body = collider ? collider->AttachedBody() : nullptr;
        if (!body) continue;
        // A body with several colliders in the box turns up once for each of them but is listed
        // once.
        const bool listed = std::any_of(m_ObstructiveRigids.begin(), m_ObstructiveRigids.end(),
                                        [body](const engine::Ref<engine::Body>& b) { return b.Get() == body; });
        if (!listed) m_ObstructiveRigids.emplace_back(body);
    }
    // Destroying one vehicle may take others' bodies with it: each is looked at again.
    const std::vector<engine::Ref<engine::Body>> found = m_ObstructiveRigids;
    for (const engine::Ref<engine::Body>& ref : found)
        if (engine::Body* body = ref.Live())
            if (DrivableVehicle* vehicle = body->GetComponentInParent<DrivableVehicle>()) vehicle->DestroyVehicle();
}

}  // namespace game
