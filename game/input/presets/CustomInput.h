#pragma once
// The input preset fed from outside: code calls its On... operations, each of which writes
// its slot at once (whether or not the slot is enabled); the slots are not cleared each
// frame, so the values persist until written again.

#include "game/input/presets/GameInput.h"

namespace game {

class CustomInput : public GameInput {
public:
    InputPreset PresetType() const override { return InputPreset::Custom; }
    void OnCreate() override;
    void UpdateInput(InputArray&) override {}

    void OnPan(engine::Vec2 value) { Write(InputType::Pan, value); }
    void OnZoom(float value) { Write(InputType::Zoom, value); }
    void OnRotate(engine::Vec2 value) { Write(InputType::Rotate, value); }
    void OnMove(engine::Vec2 value) { Write(InputType::Move, value); }
    void OnAim(bool value) { Write(InputType::Aim, value); }
    void OnFire(bool value) { Write(InputType::Fire, value); }
    void OnCrouch(bool value) { Write(InputType::Crouch, value); }
    void OnWalk(bool value) { Write(InputType::Walk, value); }
    void OnSprint(bool value) { Write(InputType::Sprint, value); }
    void OnJump(bool value) { Write(InputType::Jump, value); }
    void OnDie(bool value) { Write(InputType::Die, value); }
    // The argument is not used: the waypoint is found under the current pointer position and
    // written only when the pointer's ray hit something.
    void OnWaypoint(engine::Vec3 ignored);

private:
    static void Write(InputType type, InputValue value);
};

}  // namespace game
