#include "game/missions/TrainingManager.h"

#include <string>

#include "game/runtime/BaseProfile.h"

namespace game {

void TrainingManager::ClearCompletedTrainingsInfo() { BaseProfile::ClearArray<std::string>("CompletedTrainingsArray"); }

}  // namespace game
