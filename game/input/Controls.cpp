/*
 * A static forwarding layer between gameplay and the on-screen controls: panel requests go to the
 * ControlsPanelManager, while axis and button reads go to the virtual controls of the current
 * input system. It keeps no state of its own and looks both targets up again on each call.
 */
#include "game/input/Controls.h"

#include "engine/input/InputSystem.h"
#include "game/input/panels/ControlsPanelManager.h"

namespace game {

void Controls::SetControlsByVehicle(VehicleType vehicleType) {
    switch (vehicleType) {
        case VehicleType::Car: SetControlsByType(ControlsType::Car); break;
        case VehicleType::Motorbike: SetControlsByType(ControlsType::Moto); break;
        case VehicleType::Bicycle: SetControlsByType(ControlsType::Bike); break;
        case VehicleType::Tank: SetControlsByType(ControlsType::Tank); break;
        case VehicleType::Copter: SetControlsByType(ControlsType::Copter); break;
        case VehicleType::Mech: SetControlsByType(ControlsType::Mech); break;
        default: break;
    }
}

void Controls::SetControlsByType(ControlsType controlsType) {
    // The manager is searched for but not created, so a null here is an ordinary case and the
    // request is simply dropped.
    if (ControlsPanelManager* manager = ControlsPanelManager::Instance()) manager->SwitchPanel(controlsType);
}

// The index matters only when the panel of that type is a SubPanelsController; a type without a
// panel changes nothing.
void Controls::SetControlsSubPanel(ControlsType controlsType, int index) {
    if (ControlsPanelManager* manager = ControlsPanelManager::Instance())
        manager->SwitchSubPanel(controlsType, index);
}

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
