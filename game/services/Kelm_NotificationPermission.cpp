/*
 * Counts the component's starts in the preference store and, on some of them, asks the system for
 * the notification permission. `OnStart` decides when to ask; `RequestNotificationPermission`,
 * which can also be called by name, decides whether asking is still needed.
 */
#include "game/services/Kelm_NotificationPermission.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdConstants.h"

ENGINE_REGISTER_COMPONENT(game::Kelm_NotificationPermission, "Kelm_NotificationPermission");

namespace game {

namespace {

engine::OperatingSystemBridge& System(const engine::Component& c) {
    return engine::OutsideServices::Of(c.Owner().GetWorld()).OperatingSystem();
}

}  // namespace

int32_t Kelm_NotificationPermission::PremissionCount() { return engine::Preferences().GetInt(CountKey, 0); }
void Kelm_NotificationPermission::SetPremissionCount(int32_t count) { engine::Preferences().SetInt(CountKey, count); }

int Kelm_NotificationPermission::AndroidVersion() const { return System(*this).AndroidLevel(); }

void Kelm_NotificationPermission::OnStart() {
    if (AndroidVersion() < FirstAskingLevel) return;
    const int32_t count = PremissionCount();
    // Stored before the test below, so starts that ask nothing still move the count on; otherwise
    // it would stick at 1.
    SetPremissionCount(count + 1);
    // Tests the count from before this start: 0, 5 and 10 go on to ask, 1 to 4 return.
    if (count != 0 && count % 5 != 0) return;
    RequestNotificationPermission();
}

void Kelm_NotificationPermission::RequestNotificationPermission() {
    engine::OperatingSystemBridge& system = System(*this);
    if (system.CheckSelfPermission(PostNotifications) == engine::OperatingSystemBridge::PermissionGranted) return;
    // The system's dialog sends the game to the background: its return is no app-open moment.
    AdConstants::IsAdWasShowing = true;
    system.RequestPermissions({PostNotifications}, 0);
}

}  // namespace game
