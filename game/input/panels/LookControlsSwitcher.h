#pragma once
// The press area of the fire button: holding it switches the free look pad off and the
// button's own look pad on (so the same finger steers the view), and presses the aim and
// fire buttons; letting go switches back and releases them.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/ButtonHandler.h"
#include "engine/ui/PointerEvent.h"

namespace game {

class JoyPad;
class TouchPad;

class LookControlsSwitcher : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler {
public:
    engine::Ref<game::TouchPad> TouchPad;
    engine::Ref<game::JoyPad> JoyPad;
    engine::Ref<engine::ButtonHandler> ButtonHandler;
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override { Release(nullptr); }
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override { Release(&e); }

    // As a release, without passing one to the pad.
    void ResertLookControlsSwitcher();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TouchPad", &LookControlsSwitcher::TouchPad);
        v.Field("JoyPad", &LookControlsSwitcher::JoyPad);
        v.Field("ButtonHandler", &LookControlsSwitcher::ButtonHandler);
        v.Field("InputButtons", &LookControlsSwitcher::InputButtons);
    }

private:
    void Release(engine::PointerEvent* e);
    void ReleaseButtons();
};

}  // namespace game
