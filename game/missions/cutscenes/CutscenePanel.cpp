/*
 * Swaps panels through the scene's panel manager and finds the image to colour. Without a live
 * manager, Open and Close do nothing.
 */
#include "game/missions/cutscenes/CutscenePanel.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(game::CutscenePanel, "CutscenePanel");

namespace game {

void CutscenePanel::Open() {
    if (MenuPanelManager* panels = MenuManager.Live()) panels->OpenPanel(CutsceneAnimator.Live());
}

void CutscenePanel::Close() {
    MenuPanelManager* panels = MenuManager.Live();
    // A panel opened over the cutscene meanwhile (the hero's death) stays.
    if (panels && panels->GetCurrentPanel() == CutsceneAnimator.Get()) panels->OpenPanel(mainAnimator.Live());
}

engine::Image* CutscenePanel::PanelImage() const {
    // A cutscene panel without an image of its own also falls through to this object's image,
    // which can be null.
    if (const engine::Animator* panel = CutsceneAnimator.Get())
        if (engine::Image* image = panel->GetComponent<engine::Image>()) return image;
    return GetComponent<engine::Image>();
}

}  // namespace game
