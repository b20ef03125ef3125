/*
 * Swaps two look pads around a press. OnCreate finds the partners that were not assigned: the free
 * pad among the parent's children, the other two on this object. OnPointerDown hands the press to
 * the button's pad, and Release, shared by pointer up, disabling and the manual reset, undoes it.
 * In both directions the active pad is switched off before the other is switched on.
 */
#include "game/input/panels/LookControlsSwitcher.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/input/panels/JoyPad.h"
#include "game/input/panels/TouchPad.h"

namespace game {

void LookControlsSwitcher::OnCreate() {
    bool found = true;
    if (!TouchPad) {
        if (engine::Transform* parent = GetTransform().Parent()) {
            for (engine::Transform* child : parent->Children())
                if (auto* pad = child->Owner().GetComponent<game::TouchPad>()) {
                    TouchPad.Reset(pad);
                    break;
                }
        }
        if (!TouchPad) {
            engine::Log::Error("Can't find TouchPad");
            found = false;
        }
    }
    if (!JoyPad) {
        JoyPad.Reset(GetComponent<game::JoyPad>());
        if (!JoyPad) {
            engine::Log::Error("Can't find JoyPad");
            found = false;
        }
    }
    if (!ButtonHandler) {
        ButtonHandler.Reset(GetComponent<engine::ButtonHandler>());
        if (!ButtonHandler) {
            engine::Log::Error("Can't find ButtonHandler");
            found = false;
        }
    }
    // Disabling waits until all three lookups are done, so one run logs everything that is absent.
    if (!found) SetEnabled(false);
}

void LookControlsSwitcher::OnEnable() {
    // This call also resolves the pad's transforms, so it does not depend on the pad's own
    // OnCreate having run.
    if (game::JoyPad* pad = JoyPad.Get()) pad->ResetJoypadPosition();
}

void LookControlsSwitcher::OnStart() {
    if (game::JoyPad* pad = JoyPad.Get()) pad->FirstActivation();
}

void LookControlsSwitcher::OnPointerDown(engine::PointerEvent& e) {
    // The free pad lets go of its axes before the button's pad takes the same names.
    if (game::TouchPad* free = TouchPad.Get()) free->SetEnabled(false);
    if (game::JoyPad* pad = JoyPad.Get()) {
        pad->SetEnabled(true);
        // The pad keeps a pointer to this event and reads it each frame, so the record has to
        // outlive this call.
        pad->OnPointerDown(e);
    }
    if (engine::ButtonHandler* handler = ButtonHandler.Get())
        for (const std::string& name : InputButtons) handler->SetDownState(name);
}

void LookControlsSwitcher::Release(engine::PointerEvent* e) {
    game::JoyPad* pad = JoyPad.Get();
    // Disabling already resets the pad and removes its axes, which frees the names for the other
    // pad. The release passed on below repeats that reset.
    if (pad) pad->SetEnabled(false);
    if (game::TouchPad* free = TouchPad.Get()) free->SetEnabled(true);
    if (pad) {
        if (e) pad->OnPointerUp(*e);
        else pad->ResetJoyPad();
    }
    ReleaseButtons();
}

void LookControlsSwitcher::ResertLookControlsSwitcher() { Release(nullptr); }

void LookControlsSwitcher::ReleaseButtons() {
    // Disabling also ends here, so the names may be set up without a press before.
    if (engine::ButtonHandler* handler = ButtonHandler.Get())
        for (const std::string& name : InputButtons) handler->SetUpState(name);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::LookControlsSwitcher, "LookControlsSwitcher");
