#pragma once
// Small relays on the control panels' buttons:
// - `AlwaysAimCheck` toggles a held "Aim" button from an interface event;
// - `BackButton` clicks its button when the P key goes down, unless back buttons are off
//   (while training runs or the quest-completed panel shows);
// - `InputButton` clicks its button when a named virtual button goes down.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/ButtonHandler.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"

namespace game {

class AlwaysAimCheck : public engine::Component {
public:
    engine::Ref<engine::ButtonHandler> btn_handler;
    bool isAimState = false;

    void isAimingTest();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("btn_handler", &AlwaysAimCheck::btn_handler);
        v.Method("isAimingTest", &AlwaysAimCheck::isAimingTest);
    }
};

class BackButton : public engine::Component {
public:
    static constexpr engine::KeyCode BackKey = engine::KeyCode::P;  // key code 112
    static inline bool BackButtonsActive = true;

    static void ChangeBackButtonsStatus(bool active) { BackButtonsActive = active; }

    void OnCreate() override { _button.Reset(GetComponent<engine::Button>()); }
    void OnFrame() override;

private:
    engine::Ref<engine::Button> _button;
};

class InputButton : public engine::Component {
public:
    std::string InputButtonName;
    engine::Ref<engine::Button> button;

    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("InputButtonName", &InputButton::InputButtonName);
        v.Field("button", &InputButton::button);
    }
};

}  // namespace game
