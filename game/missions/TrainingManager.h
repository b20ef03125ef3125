#pragma once
// Tutorial hints for the on-screen controls. A hint is shown once: its name joins the stored
// array "CompletedTrainingsArray" when it ends. For now only the clearing of that array,
// which the new-game reset uses.

#include "engine/core/Component.h"

namespace game {

class TrainingManager : public engine::Component {
public:
    // Clears the stored array of finished hints (BaseProfile::ClearArray).
    static void ClearCompletedTrainingsInfo();
};

}  // namespace game
