#pragma once
// The strategy-camera input preset: turn, zoom and reset as the role-playing preset; pan with
// the host's pan or the held pointer; move with the stick; jump; a waypoint where the
// "Waypoint" button is let go.

#include "game/input/presets/GameInput.h"

namespace game {

class RTSInput : public GameInput {
public:
    float panTimeout = 0;  // seconds "Pan" has been held

    InputPreset PresetType() const override { return InputPreset::RTS; }
    void UpdateInput(InputArray& inputs) override;
};

}  // namespace game
