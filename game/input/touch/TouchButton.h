#pragma once
// The touch-control host's button: pressed by a touch that starts inside its rectangle, with
// the went-down and went-up states for one frame each, optional toggling, release on a drag,
// and the input group it switches off while held: off when a press starts, on again when that
// press ends, however it ends (its finger lifts, a drag releases it, the button goes off).

#include <cstdint>
#include <string>

#include "game/input/touch/ControlLayout.h"

namespace game {

class Button : public BaseControl {
public:
    enum class ButtonState : int32_t { Pressed = 0, Begin = 1, End = 2, None = 3 };

    // A drag farther than this (squared pixels) from where the touch started releases a button
    // with InvalidateOnDrag.
    static constexpr float DragInvalidateSqrDistance = 10.f;

    bool Toggle = false;
    bool HoldDrag = false;
    bool InvalidateOnDrag = false;
    float HoldTimeout = 0.3f;
    std::string TextureDefault, TexturePressed;  // image names under "MobileResources/"
    ButtonState State = ButtonState::None;
    bool pressed = false;
    engine::Vec2 startTouch{0.f};

    ControlType Type() const override { return ControlType::Button; }
    void Init(TouchProcessor* processor) override;
    void DetectTouches() override;
    void Draw() override {}
    void DescribeLayout(ControlLayoutFields& fields) override { DescribeFields(fields); }
    void OnDisable() override { ReleaseGroup(); }

    template <class V>
    static void DescribeFields(V& v) {
        BaseControl::DescribeFields(v);
        v.Field("Toggle", &Button::Toggle);
        v.Field("HoldDrag", &Button::HoldDrag);
        v.Field("InvalidateOnDrag", &Button::InvalidateOnDrag);
        v.Field("HoldTimeout", &Button::HoldTimeout);
        v.Field("TextureDefault", &Button::TextureDefault);
        v.Field("TexturePressed", &Button::TexturePressed);
    }

private:
    void HoldGroup();
    void ReleaseGroup();
    bool groupHeld = false;  // this button's press switched its input group off
};

}  // namespace game
