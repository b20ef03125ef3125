/*
 * Copies the named controls into the slots of a third-person player once per call, reading them
 * through Controls. Look comes from the pad, or from the mouse when the pad is idle and the cursor
 * is locked. Move passes through the pad filter, while the buttons are passed on as they are,
 * pressed or not.
 */
#include "game/input/presets/ThirdPersonInput.h"

#include <limits>

#include "engine/core/ComponentType.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/input/Controls.h"

namespace game {

void ThirdPersonInput::UpdateInput(InputArray& inputs) {
    const engine::Vec2 look(Controls::GetAxis(HorizontalRName), Controls::GetAxis(VerticalRName));
    // The pad's value is written first and the mouse may then replace it. No positive float is
    // below denorm_min, so the test passes only when the squared length is exactly 0: a look of
    // (0.001, 0) squares to 0.000001 and keeps the mouse out.
    SetInput(inputs, InputType::Rotate, look);
    // The desktop mouse looks only while the look pad is untouched.
    if (engine::Vector::SqrMagnitude(look) < std::numeric_limits<float>::denorm_min() && CursorLocking::IsLocked)
        SetInput(inputs, InputType::Rotate, engine::Vec2(Controls::GetAxis(MouseXName), Controls::GetAxis(MouseYName)));

    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));

    padFilter.AddSample(engine::Vec2(Controls::GetAxis(HorizontalName), Controls::GetAxis(VerticalName)));
    SetInput(inputs, InputType::Move, padFilter.GetValue());

    SetInput(inputs, InputType::Aim, Controls::GetButton(AimName));
    SetInput(inputs, InputType::Fire, Controls::GetButton(FireName));
    SetInput(inputs, InputType::Crouch, Controls::GetButton(CrouchName));
    SetInput(inputs, InputType::Walk, Controls::GetButton(WalkName));
    SetInput(inputs, InputType::Jump, Controls::GetButton(JumpName));
    SetInput(inputs, InputType::Sprint, Controls::GetButton(SprintName));
    // The slot names differ from the control names here: "Jab" drives the arm attack and "Cross"
    // the foot attack.
    SetInput(inputs, InputType::MeleeArm, Controls::GetButton(JabName));
    SetInput(inputs, InputType::MeleeFoot, Controls::GetButton(CrossName));
    SetInput(inputs, InputType::ShootRope, Controls::GetButton(ShootRopeName));
    SetInput(inputs, InputType::Fly, Controls::GetButton(FlyName));
    SetInput(inputs, InputType::Action, Controls::GetButton(ActionName));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonInput, "ThirdPersonInput");
