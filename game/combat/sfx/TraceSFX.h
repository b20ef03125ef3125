#pragma once
// The scene's bullet tracer: one effect that every gun with a tracer moves to its muzzle and
// plays along the shot.

#include "engine/core/Object.h"
#include "game/combat/sfx/GunSFX.h"

namespace game {

class TraceSFX : public GunSFX {
public:
    // The scene's tracer, or null when it has none.
    static TraceSFX* Instance() { return instance.Live(); }

    void OnCreate() override;

private:
    static inline engine::Ref<TraceSFX> instance;
};

}  // namespace game
