/*
 * Passes named presses, releases and axis values on to the virtual input of its world. It
 * remembers the names it holds and the axis it registered, so that OnDisable can undo both.
 */
#include "engine/input/ButtonHandler.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ButtonHandler, "ButtonHandler");

namespace {
VirtualInput& Registry(const Component& c) { return InputSystem::Of(c.Owner().GetWorld()).Virtual(); }
}  // namespace

void ButtonHandler::SetDownState(std::string_view name) {
    // A name is listed once however often it is pressed, though each press is passed on.
    if (std::find(held_.begin(), held_.end(), name) == held_.end()) held_.emplace_back(name);
    Registry(*this).PressButton(name);
}

void ButtonHandler::SetUpState(std::string_view name) {
    std::erase(held_, name);
    Registry(*this).ReleaseButton(name);
}

void ButtonHandler::SetAxis(float value) {
    // An axis is registered only if the name is free; otherwise the value goes by name to the one
    // that exists.
    if (!axis_ && !Name.empty() && !Registry(*this).AxisExists(Name)) axis_ = Registry(*this).CreateAxis(Name);
    if (axis_)
        axis_->Update(value);
    else
        Registry(*this).SetAxis(Name, value);
}

void ButtonHandler::OnDisable() {
    // A release's listener may switch this handler on again or press another name.
    std::vector<std::string> held = std::move(held_);
    // A moved-from vector has no guaranteed content, so it is emptied. Names pressed by a listener
    // during the loop land here and stay held.
    held_.clear();
    for (const std::string& name : held) Registry(*this).ReleaseButton(name);
    if (axis_) {
        // Set to 0 before removal, so anyone still sharing the axis doesn't keep the last value.
        axis_->Update(0.f);
        Registry(*this).RemoveAxis(axis_);
        axis_.reset();
    }
}

}  // namespace engine
