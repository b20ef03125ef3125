#include "game/input/Controls.h"

#include "engine/input/InputSystem.h"

namespace game {

float Controls::GetAxis(std::string_view axeName) { return engine::InputSystem::Current().Virtual().GetAxis(axeName); }

bool Controls::GetButton(std::string_view btnName) {
    return engine::InputSystem::Current().Virtual().GetButton(btnName);
}

bool Controls::GetButtonDown(std::string_view btnName) {
    return engine::InputSystem::Current().Virtual().GetButtonDown(btnName);
}

bool Controls::GetButtonUp(std::string_view btnName) {
    return engine::InputSystem::Current().Virtual().GetButtonUp(btnName);
}

}  // namespace game
