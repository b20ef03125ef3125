/*
 * Switches the look and move controls of a character panel as it opens and closes, and registers
 * the three panel classes that share this behaviour through LookMovePanel.
 */
#include "game/input/panels/CharacterControlPanel.h"

#include "engine/core/ComponentType.h"

namespace game {

void LookMoveControls::Open(game::JoyPad* aim, game::TouchPad* rotate, game::Joystick* move) {
    // Switched off on opening too, so a pad left enabled earlier does not carry over.
    if (aim) aim->SetEnabled(false);
    if (rotate) rotate->SetEnabled(true);
    if (move) move->SetEnabled(true);
}

void LookMoveControls::Close(game::JoyPad* aim, game::TouchPad* rotate, game::Joystick* move) {
    if (aim) aim->SetEnabled(false);
    if (rotate) rotate->SetEnabled(false);
    if (move) move->SetEnabled(false);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CharacterControlPanel, "CharacterControlPanel");
ENGINE_REGISTER_COMPONENT(game::CharacterFlyControlPanel, "CharacterFlyControlPanel");
ENGINE_REGISTER_COMPONENT(game::SubCharacterPanel, "SubCharacterPanel");
