#include "game/combat/sfx/FireEyesTracer.h"

#include "engine/core/ComponentType.h"
#include "game/combat/weapons/FireEyes.h"

ENGINE_REGISTER_COMPONENT(game::FireEyesTracer, "FireEyesTracer");

namespace game {

void FireEyesTracer::ShootLaser() {
    if (!IsActiveAndEnabled()) return;
    const engine::Ref<FireEyesTracer> self(this);
    LaserTracer::ShootLaser();
    if (!self) return;
    const auto* eyes = dynamic_cast<const FireEyes*>(currentRangedWeapon.Get());
    if (const engine::Transform* second = eyes ? eyes->SecondMuzzle.Get() : nullptr) LineFromMuzzle(*second, secondLaser);
}

// The first line fades and goes back whether or not the second exists, so a tracer on a gun
// without a second eye never leaves its line standing.
void FireEyesTracer::OnFrame() {
    LaserTracer::OnFrame();
    if (engine::LineRenderer* line = secondLaser.Get(); line && Faded()) line->SetPositionCount(0);
}

void FireEyesTracer::OnDisable() {
    LaserTracer::OnDisable();
    ReturnLine(secondLaser);
}

}  // namespace game
