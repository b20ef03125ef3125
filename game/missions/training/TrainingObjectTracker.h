#pragma once
// A marker on a control that a hint explains: it tells the hint manager each time the control
// comes on (the first time included) and when it goes away.

#include "engine/core/Component.h"

namespace game {

class TrainingObjectTracker : public engine::Component {
public:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace game
