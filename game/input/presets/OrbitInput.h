#pragma once
// The orbit-camera input preset: in touch mode the host's pan, zoom and twist; on the desktop
// the mouse pans while "Pan" is held, the scroll wheel zooms, the right button turns, R or a
// middle-button double click resets, and the stick moves.

#include "game/input/presets/GameInput.h"

namespace game {

class OrbitInput : public GameInput {
public:
    InputPreset PresetType() const override { return InputPreset::Orbit; }
    void UpdateInput(InputArray& inputs) override;
};

}  // namespace game
