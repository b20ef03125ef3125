/*
 * Star i is active when i is below n: with three stars, 2 shows the first two, 0 or less hides
 * all, and more than three shows all.
 */
#include "game/shell/effects/WinnerStarsController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(game::WinnerStarsController, "WinnerStarsController");

namespace game {

void WinnerStarsController::SetStarts(int32_t n) {
    for (size_t i = 0; i < Stars.size(); ++i)
        if (engine::SceneObject* star = Stars[i].Get()) star->SetActive(int32_t(i) < n);
}

}  // namespace game
