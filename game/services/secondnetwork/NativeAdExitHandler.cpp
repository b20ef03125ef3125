/*
 * Starts a delayed reset of a native ad board when the player's collider leaves the trigger.
 * OnCreate finds the board, OnStart logs its impressions, and OnTriggerEnd runs ResetAfterDelay.
 */
#include "game/services/secondnetwork/NativeAdExitHandler.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/services/NativeAdBoard.h"

ENGINE_REGISTER_COMPONENT(game::NativeAdExitHandler, "NativeAdExitHandler");

namespace game {

void NativeAdExitHandler::OnCreate() {
    // Without a board on the owner, nativeAdHolder is left as it was.
    if (engine::NativeAdBoard* board = Owner().GetComponent<engine::NativeAdBoard>()) nativeAdHolder.Reset(board);
}

void NativeAdExitHandler::OnStart() {
    if (engine::NativeAdBoard* board = nativeAdHolder.Get())
        board->OnAdImpression.Add(this, [] { engine::Log::Info("Ad impression event received!"); });
}

void NativeAdExitHandler::OnTriggerEnd(engine::Collider& other) {
    // Each exit starts its own routine, so two quick exits lead to two resets.
    if (other.Owner().CompareTag("Player")) StartRoutine(ResetAfterDelay());
}

engine::Routine NativeAdExitHandler::ResetAfterDelay() {
    co_await engine::WaitSeconds{ResetDelay};
    engine::Log::Info("ResetTriggerByColliderAdFetchCondition");
    // Looked up again after the wait, since the board may have gone meanwhile.
    if (engine::NativeAdBoard* board = nativeAdHolder.Get()) board->ResetTriggerByColliderAdFetchCondition();
}

}  // namespace game
