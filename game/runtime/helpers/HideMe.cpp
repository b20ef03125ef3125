/*
 * Compares the seated state with isHiden each frame and switches the models only when the two
 * disagree.
 */
#include "game/runtime/helpers/HideMe.h"

#include "engine/core/ComponentType.h"
#include "game/player/entry/HeroInVehicle.h"

ENGINE_REGISTER_COMPONENT(game::HideMe, "HideMe");

namespace game {

void HideMe::OnFrame() {
    const bool seated = PlayerSitsInVehicle();
    if (!isHiden && seated) Show(false);
    else if (isHiden && !seated) Show(true);
}

void HideMe::Show(bool show) {
    if (Models.empty()) return;
    const engine::Ref<HideMe> self(this);
    // A model's hooks may change the list or destroy this component.
    const std::vector<engine::Ref<engine::SceneObject>> models = Models;
    for (const engine::Ref<engine::SceneObject>& model : models) {
        if (engine::SceneObject* o = model.Live()) o->SetActive(show);
        // The switch may have destroyed this component, so no member may be touched until self is
        // checked.
        if (!self) return;
    }
    // Set last, once every model has been switched.
    isHiden = !show;
}

}  // namespace game
