/*
 * Fills one level button from a stored record and passes its click on, so Init has to run before
 * SelectLevel has a callback to call.
 */
#include "game/shell/levels/LevelButtonController.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(game::LevelButtonController, "LevelButtonController");

namespace game {

void LevelButtonController::Init(std::function<void(int32_t)> levelSelected, const LevelInfo& info, int32_t level) {
    _levelSelected = std::move(levelSelected);
    _levelInfo = info;
    _level = level;
    if (info.isAvailable) {
        // With three star objects and a count of 2, indices 0 and 1 are shown and 2 is hidden. The
        // signed comparison makes a negative count hide them all.
        for (size_t i = 0; i < Stars.size(); ++i)
            if (engine::SceneObject* star = Stars[i].Get()) star->SetActive(int64_t(i) < int64_t(info.starsCount));
    } else if (engine::Button* button = Button.Get()) {
        button->Interactable = false;
    }
    if (engine::Text* text = LevelText.Get()) text->SetText(std::to_string(level));
}

void LevelButtonController::SelectLevel() {
    // A copy: the callback may destroy this button.
    if (std::function<void(int32_t)> selected = _levelSelected) selected(_level);
}

}  // namespace game
