/*
 * Keeps a toggle and the profile's skip flag in step, the two holding opposite values.
 */
#include "game/missions/training/TrainingToggle.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/missions/TrainingManager.h"
#include "game/runtime/BaseProfile.h"

ENGINE_REGISTER_COMPONENT(game::TrainingToggle, "TrainingToggle");

namespace game {

void TrainingToggle::OnEnable() {
    if (!toggle.Live()) toggle.Reset(GetComponent<engine::Toggle>());
    engine::Toggle* t = toggle.Live();
    if (!t) return;
    // Set without notice, because running ToggleAction here would clear the completed hints each
    // time the toggle is merely shown.
    t->SetIsOnWithoutNotify(!BaseProfile::SkipTraining());
    // OnEnable can run many times; without this check each run would add another listener to the
    // same toggle.
    if (bound_.Live() == t) return;
    bound_.Reset(t);
    t->OnValueChanged().AddListener(this, [this](bool on) { ToggleAction(on); });
}

void TrainingToggle::ToggleAction(bool isChecked) {
    BaseProfile::SetSkipTraining(!isChecked);
    if (isChecked) TrainingManager::ClearCompletedTrainingsInfo();
    TrainingManager* manager = TrainingManager::Instance();
    if (!manager) return;
    // Read back from the profile, so the toggle and the manager follow the stored value.
    const bool skipped = BaseProfile::SkipTraining();
    if (engine::Toggle* t = toggle.Live()) t->SetIsOnWithoutNotify(!skipped);
    manager->trainingSkipped = skipped;
    TrainingManager::ClearLocalCompletedTrainingsInfo();
}

}  // namespace game
