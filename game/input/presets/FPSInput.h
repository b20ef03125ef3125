#pragma once
// The first-person input preset of the desktop test set-up: look from the look axes or the
// locked mouse, move through the pad filter, aim, fire, crouch, walk, jump and sprint, all
// through InputWrapper.

#include "game/input/presets/GameInput.h"

namespace game {

class FPSInput : public GameInput {
public:
    bool AlwaysAim = false;

    InputPreset PresetType() const override { return InputPreset::FPS; }
    void UpdateInput(InputArray& inputs) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AlwaysAim", &FPSInput::AlwaysAim);
    }
};

}  // namespace game
