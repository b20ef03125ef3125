#pragma once
// Sits beside the StashManager and refreshes its list of managed objects whenever it is
// switched on, so a scene gathers its stash without an editor step.

#include "engine/core/Component.h"

namespace game {

class StashHelper : public engine::Component {
public:
    // Calls UpdateObjects on the StashManager of this object, when there is one.
    void OnEnable() override;
};

}  // namespace game
