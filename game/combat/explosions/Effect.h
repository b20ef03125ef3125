#pragma once
// Base of the pooled effects (explosions and the like): the pool prepares an effect on every
// issue and resets it on every return; both steps do nothing unless a kind needs them.

#include "engine/core/Component.h"
#include "game/runtime/IInitable.h"

namespace game {

class Effect : public engine::Component, public IInitable {
public:
    void Init() override {}
    void DeInit() override {}
};

}  // namespace game
