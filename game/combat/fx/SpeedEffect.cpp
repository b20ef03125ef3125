/*
 * Turns the hero's body speed into the depth of the effect's own transform. Each frame reads the
 * body through PlayerManager, maps the speed to a 0 to 1 progress and blends between the two
 * depths. Roll and line jitter are drawn anew on top of that and carry nothing from frame to
 * frame.
 */
#include "game/combat/fx/SpeedEffect.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/platform/Random.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

ENGINE_REGISTER_COMPONENT(game::SpeedEffect, "SpeedEffect");

namespace game {

namespace {

void SetLocalZ(engine::Transform& t, float z) {
    glm::vec3 p = t.LocalPosition();
    p.z = z;
    t.SetLocalPosition(p);
}

}  // namespace

float SpeedEffectProgress(float speed, float enableSpeed, float maxSpeed) {
    speed = std::min(speed, maxSpeed);
    const float span = maxSpeed - enableSpeed;
    if (!(span > 0.f)) return 1.f;  // no span: any speed past the enable speed is the most
    // With enable speed 20 and maximum 60, speed 30 gives 10 / 40 = 0.25.
    return std::clamp((speed - enableSpeed) / span, 0.f, 1.f);
}

void SpeedEffect::OnFrame() {
    PlayerManager* players = PlayerManager::Instance();
    Human* hero = players ? players->Player() : nullptr;
    engine::Body* body = hero && hero->Owner().ActiveInHierarchy() ? hero->MainRigidbody() : nullptr;
    // A disabled body counts as speed 0.
    const float speed = body && body->IsActiveAndEnabled() ? glm::length(body->Velocity()) : 0.f;
    engine::Transform& t = GetTransform();
    // Only the depth is reset here; the roll and the line offsets keep their last values.
    if (!body || speed <= velocityForEnableEffect) {
        SetLocalZ(t, minZPos);
        return;
    }
    const float progress = SpeedEffectProgress(speed, velocityForEnableEffect, velocityForMaxEffect);
    SetLocalZ(t, minZPos + progress * (maxZPos - minZPos));
    const float roll = engine::Random::Range(-deltaRot, deltaRot);
    // The rotation is set, not added, so random rolls do not build up.
    t.SetLocalRotation(glm::angleAxis(glm::radians(roll), glm::vec3(0.f, 0.f, 1.f)));
    for (const auto& entry : lines)
        if (engine::Transform* line = entry.Get()) SetLocalZ(*line, lineLocalZPos + engine::Random::Range(-deltaZ, deltaZ));
}

}  // namespace game
