#pragma once
// Wires a hero model into the game: the camera, minimap and upgrade screen follow it
// (SetUpManagers), and it borrows the on-screen widgets that the default model owns (ammo
// read-out, weapon image, super-kick, sprint, rope and fly buttons, health and stamina bars),
// showing only the buttons of the abilities it has and, for a model that transforms, the
// transformation buttons instead of the get-in and get-out buttons (SetUpUI). The player
// manager runs both, in that order, before the model's initializer.

#include <array>

#include "game/input/panels/ControlsType.h"

namespace engine {
class SceneObject;
}

namespace game {

class PlayerSetuperHelper;

namespace PlayerSetuper {

inline constexpr const char* MainPanel = "Canvas/Game/Main/";
inline constexpr const char* CharacterControls = "Canvas/Game/Controls/Character/";
// The vehicle panels whose buttons the set-up adjusts; the bicycle's is left alone.
inline constexpr std::array<ControlsType, 5> allControlsPanels = {ControlsType::Moto, ControlsType::Car,
                                                                 ControlsType::Copter, ControlsType::Mech,
                                                                 ControlsType::Tank};

// The game interface's root: `UIGO` when set, else the object of the scene's UIGame.
engine::SceneObject* InterfaceRoot(engine::SceneObject* UIGO);

void SetUpManagers(PlayerSetuperHelper& playerSetupHelperInstance, engine::SceneObject* UIGO = nullptr);
// A missing widget, path or panel is logged and skipped.
void SetUpUI(PlayerSetuperHelper& playerSetupHelperInstance, PlayerSetuperHelper& defaultHelper,
             engine::SceneObject* UIGO = nullptr);

}  // namespace PlayerSetuper

}  // namespace game
