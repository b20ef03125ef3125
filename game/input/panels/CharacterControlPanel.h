#pragma once
// The on-foot and flying character panels (and the character's sub-panel): the look pad of
// the fire button stays off until pressed, the free look pad and the move stick are on while
// the panel is open.

#include "engine/core/Object.h"
#include "game/input/panels/ControlPanel.h"
#include "game/input/panels/JoyPad.h"
#include "game/input/panels/Joystick.h"
#include "game/input/panels/SubPanels.h"
#include "game/input/panels/TouchPad.h"

namespace game {

// The look and move controls of a panel; every unset reference is skipped.
struct LookMoveControls {
    static void Open(game::JoyPad* aim, game::TouchPad* rotate, game::Joystick* move);
    static void Close(game::JoyPad* aim, game::TouchPad* rotate, game::Joystick* move);
};

template <class Base>
class LookMovePanel : public Base {
public:
    engine::Ref<game::JoyPad> AimJoystick;
    engine::Ref<game::TouchPad> RotatePad;
    engine::Ref<game::Joystick> MoveJoystick;

    void OnOpen() override { LookMoveControls::Open(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get()); }
    void OnClose() override { LookMoveControls::Close(AimJoystick.Get(), RotatePad.Get(), MoveJoystick.Get()); }

    template <class V>
    static void DescribeFields(V& v) {
        ControlPanel::DescribeFields(v);
        v.Field("AimJoystick", &LookMovePanel::AimJoystick);
        v.Field("RotatePad", &LookMovePanel::RotatePad);
        v.Field("MoveJoystick", &LookMovePanel::MoveJoystick);
    }
};

class CharacterControlPanel : public LookMovePanel<ControlPanel> {};
class CharacterFlyControlPanel : public LookMovePanel<ControlPanel> {};
class SubCharacterPanel : public LookMovePanel<SubPanel> {};

}  // namespace game
