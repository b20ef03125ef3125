#pragma once
// A holder of combo controllers and effects placed elsewhere in the scene: at its start it
// moves itself under the combo manager's object, when the scene has one.

#include "engine/core/Component.h"

namespace game {

class CombosPlaceholder : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
