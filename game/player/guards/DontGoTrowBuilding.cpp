/*
 * Moves a player who enters the trigger to a place found by a random walk. OnTriggerBegin supplies
 * the start, the random source and a physics ray as the cast; FindOpenGround knows only those, so
 * the search can run with another cast. The point it returns may lie on another layer than
 * GroundLayer when the walk runs out of tries, and only a walk without a single hit leaves the
 * player where he is.
 */
#include "game/player/guards/DontGoTrowBuilding.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/player/guards/DontGoThroughThings.h"

ENGINE_REGISTER_COMPONENT(game::DontGoTrowBuilding, "DontGoTrowBuilding");

namespace game {

std::optional<glm::vec3> DontGoTrowBuilding::FindOpenGround(const glm::vec3& start, engine::RandomGenerator& random,
                                                            const CastDown& cast) {
    glm::vec3 candidate = start;
    std::optional<glm::vec3> last;
    // Counts from 0 to 130, so at most 131 casts.
    for (int i = 0; i <= MaxFurtherCasts; ++i) {
        // The + 1 lets MaxStep itself be drawn, as the integer range leaves out its upper end.
        const float step = float(random.Range(MinStep, MaxStep + 1));
        const float angle = random.Range(0.f, 2.f * glm::pi<float>());
        const glm::vec3 move(std::cos(angle) * step, 0.f, std::sin(angle) * step);
        // A step that goes nowhere looks at nothing new.
        if (move == glm::vec3(0.f)) continue;
        // Steps add up: 5 at angle 0 and then 7 at a quarter turn end at (5, 0, 7) from the start.
        // The height stays that of the start, so hits don't raise or lower later casts.
        candidate += move;
        const std::optional<GroundHit> hit = cast(candidate + glm::vec3(0.f, CastHeight, 0.f));
        if (!hit) continue;
        // Kept even on a wrong layer, as a fallback if open ground is not found.
        last = hit->point;
        if (hit->layer == GroundLayer) break;
    }
    return last;
}

void DontGoTrowBuilding::OnTriggerBegin(engine::Collider& other) {
    engine::SceneObject& intruder = other.Owner();
    if (!intruder.CompareTag("Player")) return;
    const engine::Ref<engine::SceneObject> intruderRef(&intruder);
    const auto castDown = [](const glm::vec3& from) -> std::optional<GroundHit> {
        engine::RaycastHit hit;
        // Trigger volumes (this one among them) are no ground to stand on.
        if (!engine::Physics::Raycast(from, glm::vec3(0.f, -1.f, 0.f), &hit, engine::Scalar::Infinity,
                                      engine::Physics::kDefaultRaycastLayers, engine::Physics::Triggers::Ignore))
            return std::nullopt;
        const engine::SceneObject* object = hit.collider ? &hit.collider->Owner() : nullptr;
        return GroundHit{hit.point, object ? object->Layer() : 0};
    };
    const std::optional<glm::vec3> ground =
        FindOpenGround(intruder.GetTransform().Position(), engine::Random::Default(), castDown);
    engine::SceneObject* still = intruderRef.Live();
    if (!still) return;
    if (!ground) {
        engine::Log::Warning("DontGoTrowBuilding " + Owner().Name() + ": no ground found around " + still->Name() +
                             "; left in place");
        return;
    }
    // Ground at height 3 puts him at 4. The guard's previous point must be set after this move and
    // with its offset added, since its check compares raised points.
    still->GetTransform().SetPosition(*ground + glm::vec3(0.f, PlacementHeight, 0.f));
    // A teleport, not a flight: the anti-tunnelling check must not pull him back to the wall.
    if (DontGoThroughThings* guard = still->GetComponent<DontGoThroughThings>())
        guard->SetPrevPostion(still->GetTransform().Position() + guard->offset);
}

}  // namespace game
