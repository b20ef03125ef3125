/*
 * Spends one pooled explosion per call and hands it to Init with the hero as initiator; a missing
 * prefab or an empty pool result ends the landing without effect.
 */
#include "game/combat/explosions/LandingExplosion.h"

#include "engine/core/SceneObject.h"
#include "game/combat/explosions/Explosion.h"
#include "game/player/Player.h"

namespace game {

void SuperLandingExplosion(Player& hero, float groundHeight) {
    if (!hero.UseSuperLandingExplosion || !hero.LandingExplosionPrefab) return;
    const glm::vec3 at = hero.GetTransform().Position();
    const glm::vec3& offset = hero.LandingExplosionOffset;
    // Hero y is ignored: ground 1 with offset y 0.5 gives height 1.5.
    Explosion* explosion =
        ExplosionFromPool(hero.LandingExplosionPrefab.Get(), {at.x + offset.x, groundHeight + offset.y, at.z + offset.z});
    if (!explosion) return;
    engine::SceneObject* const ignored[] = {&hero.Owner()};
    explosion->Init(&hero, ignored);
}

}  // namespace game
