#pragma once
// The switch the secondary input presets read raw input through: the touch-control host's
// controls in touch mode, the engine's named input otherwise. The input manager sets the mode
// every frame.

#include <string>

#include "engine/math/Vector.h"

namespace game {

class InputWrapper {
public:
    static inline bool Mobile = false;

    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    // Touch mode only; 0 or the zero vector otherwise.
    static float GetZoom(const std::string& name);
    static float GetRotation(const std::string& name);
    static engine::Vec2 GetPan(const std::string& name);
};

}  // namespace game
