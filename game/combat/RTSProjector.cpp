/*
 * Drives the marker's field of view from a countdown that Project starts and OnFrame runs down.
 * The projector is looked up once in OnCreate, and without one nothing is drawn.
 */
#include "game/combat/RTSProjector.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(game::RTSProjector, "RTSProjector");

namespace game {

void RTSProjector::OnCreate() {
    // The marker created last is the one Instance() returns.
    instance.Reset(this);
    projector.Reset(GetComponent<engine::Projector>());
}

void RTSProjector::Enable() {
    if (engine::Projector* p = projector.Get()) p->SetEnabled(true);
}

void RTSProjector::Disable() {
    if (engine::Projector* p = projector.Get()) p->SetEnabled(false);
}

void RTSProjector::Project(const glm::vec3& position, const engine::Color& color) {
    if (engine::Projector* p = projector.Get()) {
        p->GetMaterial()->SetColor(color);
        p->SetEnabled(true);
        p->FieldOfView = FovMax;
    }
    timeout = AnimTimeout;
    GetTransform().SetPosition(position + glm::vec3(0.f, 1.f, 0.f) * Distance);
}

void RTSProjector::OnFrame() {
    timeout -= engine::Time::DeltaTime();
    engine::Projector* p = projector.Get();
    if (!p) return;
    if (timeout > 0.f && AnimTimeout != 0.f) {
        float t = timeout / AnimTimeout;
        // Each half of the countdown sweeps the full range: with FovMin 10 and FovMax 30, t = 0.75
        // becomes 0.25 and gives 20.
        if (t > 0.5f) t -= 0.5f;
        p->FieldOfView = FovMin + 2.f * t * (FovMax - FovMin);
    } else {
        p->FieldOfView = FovMax;
    }
}

}  // namespace game
