/*
 * Adds up, frame by frame, how long each listed control is used and ends the hint when all have
 * reached their times.
 */
#include "game/missions/training/TrainingInput.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/input/Controls.h"
#include "game/missions/TrainingManager.h"

ENGINE_REGISTER_COMPONENT(game::TrainingInput, "TrainingInput");

namespace game {

bool TrainingInput::CheckUsedAxis(std::string_view axisName, bool canBeNegative, bool isButton) {
    // A button that is not down still falls through to the axis of the same name.
    if (isButton && Controls::GetButton(axisName)) return true;
    float value = Controls::GetAxis(axisName);
    if (canBeNegative) value = std::fabs(value);
    return value > 0.f;
}

void TrainingInput::OnFrame() {
    bool allComplete = true;
    const float dt = engine::Time::DeltaTime();
    for (TestAxis& test : TestableAxis) {
        if (test.TestComplete) continue;
        if (CheckUsedAxis(test.AxisName, test.CanBeNegative, test.IsButton)) {
            // Letting go does not reset the time: with a HoldTime of 1, holds of 0.75 and 0.5
            // seconds complete the test.
            test.CurrentHoldTime += dt;
            if (test.CurrentHoldTime >= test.HoldTime) test.TestComplete = true;
        }
        allComplete = allComplete && test.TestComplete;
    }
    // An empty list ends the hint on the first frame.
    if (allComplete) EndTraining();
}

void TrainingInput::EndTraining() {
    // Progress is cleared so that the hint starts from zero if it is shown again.
    for (TestAxis& test : TestableAxis) {
        test.CurrentHoldTime = 0.f;
        test.TestComplete = false;
    }
    if (TrainingManager* manager = TrainingManager::Instance()) manager->TrainingEnd();
}

}  // namespace game
