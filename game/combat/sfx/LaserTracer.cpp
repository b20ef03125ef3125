/*
 * Draws a gun's shot as a jagged line and blanks it after a short life. OnCreate hooks the gun's
 * after-attack callback, so a shot goes through OnShot to the virtual ShootLaser, and
 * LineFromMuzzle builds the points from the gun's last hit. OnFrame only empties the line, so the
 * next shot reuses the same renderer, while OnDisable hands it back to the pool.
 */
#include "game/combat/sfx/LaserTracer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::LaserTracer, "LaserTracer");

namespace game {

void LaserTracer::OnCreate() {
    RangedWeapon* weapon = GetComponent<RangedWeapon>();
    currentRangedWeapon.Reset(weapon);
    if (!weapon) return;
    // Joined to whatever handler the gun has already.
    const engine::Ref<LaserTracer> self(this);
    // The earlier handler is captured by value and called first, so handlers chain instead of
    // replacing each other. The tracer is looked up through its Ref at each call, because the
    // gun's callback may outlive it.
    weapon->AfterAttackEvent = [before = weapon->AfterAttackEvent, self](Weapon* w) {
        if (before) before(w);
        if (LaserTracer* tracer = self.Get()) tracer->OnShot();
    };
}

void LaserTracer::OnShot() {
    ShootLaser();
    lastLaserTime = float(engine::Time::GameTime());
}

void LaserTracer::ShootLaser() {
    if (!IsActiveAndEnabled()) return;
    const RangedWeapon* weapon = currentRangedWeapon.Get();
    if (!weapon) return;
    if (const engine::Transform* muzzle = weapon->Muzzle.Get()) LineFromMuzzle(*muzzle, currentLaser);
}

void LaserTracer::LineFromMuzzle(const engine::Transform& muzzle, engine::Ref<engine::LineRenderer>& line) {
    const RangedWeapon* weapon = currentRangedWeapon.Get();
    if (!weapon) return;
    glm::vec3 direction = weapon->LastHitDirectionVector;
    const float directionLength = glm::length(direction);
    // A near-zero direction becomes zero instead of being divided, which keeps NaN out of the
    // points.
    direction = directionLength > 1e-05f ? direction / directionLength : glm::vec3(0.f);
    if (!line) {
        PoolManager* pool = PoolManager::InstanceOrNull();
        if (pool && LaserPrefab) line.Reset(pool->GetFromPool<engine::LineRenderer>(LaserPrefab.Get()));
        if (!line) return;
    }
    const glm::vec3 from = muzzle.Position();
    const glm::vec3 right = muzzle.Right();
    const glm::vec3 up = muzzle.Up();
    const glm::vec3 hit = weapon->LastHitPosition;
    // A hit position at the world origin counts as no hit.
    const float length = glm::dot(hit, hit) < 1e-10f ? NoHitLength : glm::distance(from, hit);
    const float segments = SegmentLength != 0.f ? std::min(length / SegmentLength, float(MaxSegments)) : 0.f;
    points.clear();
    points.push_back(from);
    // With length 12 and SegmentLength 5, segments is 2.4: scattered points go at 5 and 10, and
    // the exact end follows at 12. At length 10 only k = 1 passes, so the end is not doubled.
    for (int k = 1; segments > float(k); ++k) {
        const float r1 = engine::Random::Range(-LaserScatter, LaserScatter);
        const float r2 = engine::Random::Range(-LaserScatter, LaserScatter);
        points.push_back(from + direction * (float(k) * SegmentLength) + right * r1 + up * r2);
    }
    points.push_back(from + direction * length);
    line->SetPositionCount(int(points.size()));
    line->SetPositions(points);
}

bool LaserTracer::Faded() const { return float(engine::Time::GameTime()) > lastLaserTime + LifeTime; }

void LaserTracer::OnFrame() {
    if (engine::LineRenderer* line = currentLaser.Get(); line && Faded()) line->SetPositionCount(0);
}

void LaserTracer::ReturnLine(engine::Ref<engine::LineRenderer>& line) {
    engine::LineRenderer* renderer = line.Get();
    if (!renderer) return;
    renderer->SetPositionCount(0);
    // Without a pool the emptied line stays assigned; the reference is cleared only once the
    // object has been handed over.
    if (PoolManager* pool = PoolManager::InstanceOrNull()) {
        pool->ReturnToPool(&renderer->Owner());
        line.Reset();
    }
}

void LaserTracer::OnDisable() { ReturnLine(currentLaser); }

}  // namespace game
