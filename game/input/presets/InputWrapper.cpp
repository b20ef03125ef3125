/*
 * Routes named input queries to one of two sources, picked afresh on every call by the static
 * Mobile flag, so a change of the flag takes effect at the next read. Reads in touch mode go
 * through MobileControls::Instance(), which creates the host when none is live.
 */
#include "game/input/presets/InputWrapper.h"

#include "engine/input/Input.h"
#include "game/input/touch/MobileControls.h"

namespace game {

float InputWrapper::GetAxis(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetAxis(name) : engine::Input::GetAxis(name);
}

bool InputWrapper::GetButton(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetButton(name) : engine::Input::GetButton(name);
}

bool InputWrapper::GetButtonDown(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetButtonDown(name) : engine::Input::GetButtonDown(name);
}

bool InputWrapper::GetButtonUp(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetButtonUp(name) : engine::Input::GetButtonUp(name);
}

// Off touch this returns 0, which callers can take as no gesture and move on to another source.
float InputWrapper::GetZoom(const std::string& name) { return Mobile ? MobileControls::Instance().GetZoom(name) : 0.f; }

float InputWrapper::GetRotation(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetRotation(name) : 0.f;
}

engine::Vec2 InputWrapper::GetPan(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetPan(name) : engine::Vec2(0.f);
}

}  // namespace game
