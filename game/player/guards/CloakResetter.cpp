/*
 * Each enable stops the cloth and starts a countdown, which OnFrame runs down before it restarts
 * the cloth once and then idles until the next enable.
 */
#include "game/player/guards/CloakResetter.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/physics/Cloth.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::CloakResetter, "CloakResetter");

namespace game {

engine::Cloth* CloakResetter::Cloak() {
    if (!cloak.Live()) cloak.Reset(GetComponentInChildren<engine::Cloth>(true));
    return cloak.Live();
}

void CloakResetter::OnStart() { Cloak(); }

void CloakResetter::OnEnable() {
    if (engine::Cloth* cloth = Cloak()) cloth->SetSimulating(false);
    reseted = false;
    framesToWait = Frames;
}

void CloakResetter::OnFrame() {
    if (reseted) return;
    // With Frames = 1 the first OnFrame counts 1 down to 0 and the second restarts the cloth; with
    // 0 the first one does.
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    if (engine::Cloth* cloth = Cloak()) cloth->SetSimulating(true);
    reseted = true;
    if (DebugLog) engine::Log::Info("Cloak reseted");
}

}  // namespace game
