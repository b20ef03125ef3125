#pragma once
// The facade through which gameplay reads the named virtual axes and buttons that the
// on-screen sticks, pads, wheel and buttons write ("Horizontal", "Fire" ...), and through
// which the game switches the on-screen control panel.

#include <string_view>

#include "engine/core/Component.h"
#include "game/input/panels/ControlsType.h"
#include "game/vehicles/VehicleType.h"

namespace game {

class Controls : public engine::Component {
public:
    // The panel of a vehicle kind: Car, Moto, Bike, Tank, Copter, Mech; None, Any, Boat and
    // Plane leave the panel as it is.
    static void SetControlsByVehicle(VehicleType vehicleType);
    static void SetControlsByType(ControlsType controlsType);
    static void SetControlsSubPanel(ControlsType controlsType, int index);

    // A name that no control has registered reads as 0 and not pressed.
    static float GetAxis(std::string_view axeName);
    static bool GetButton(std::string_view btnName);
    static bool GetButtonDown(std::string_view btnName);
    static bool GetButtonUp(std::string_view btnName);
};

}  // namespace game
