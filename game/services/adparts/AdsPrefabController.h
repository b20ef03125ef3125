#pragma once
// Keeps one ads object per run: the first one made stays across scene loads, a copy that a
// later scene brings destroys itself. Should the kept one go (its world ends), the next copy
// takes its place.

#include "engine/core/Component.h"

namespace game {

class AdsPrefabController : public engine::Component {
public:
    static inline bool created = false;

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool kept_ = false;
};

}  // namespace game
