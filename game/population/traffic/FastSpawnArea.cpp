/*
 * Stamps the game time while the hero touches a trigger, and tells from that stamp whether he was
 * there just now. The stamp is static, so the areas share one answer.
 */
#include "game/population/traffic/FastSpawnArea.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::FastSpawnArea, "FastSpawnArea");

namespace game {

bool FastSpawnArea::PlayerInArea() {
    if (lastTimeTriggerStay == 0.f) return false;
    // Last seen at 10 s: true at 10.5 s, false from 11 s.
    return float(engine::Time::GameTime()) - lastTimeTriggerStay < StayWindow;
}

void FastSpawnArea::OnTriggerStay(engine::Collider& other) {
    const bool player = other.Owner().CompareTag("Player");
    if (DebugLog) {
        engine::Log::Info(other.Owner().Name());
        if (player) engine::Log::Info("Игрок в зоне.");
    }
    if (player) lastTimeTriggerStay = float(engine::Time::GameTime());
}

}  // namespace game
