#pragma once
// Presses and releases a named virtual button, or drives a named virtual axis to +1, 0 or -1,
// from interface events: its methods are callable by name from a button's event lists.
// On-screen controls also press other names through it. Switched off (its button hidden
// under the finger, its panel closed), it lets go of every name it holds and sets its axis
// back to 0.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/VirtualInput.h"

namespace engine {

class ButtonHandler : public Component {
public:
    std::string Name;

    void SetDownState() { SetDownState(Name); }
    void SetUpState() { SetUpState(Name); }
    void SetDownState(std::string_view name);
    void SetUpState(std::string_view name);
    // The axis `Name` (registered while the handler is on, if nothing else holds the name).
    void SetAxisPositiveState() { SetAxis(1.f); }
    void SetAxisNeutralState() { SetAxis(0.f); }
    void SetAxisNegativeState() { SetAxis(-1.f); }

    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Name", &ButtonHandler::Name);
        v.Method("SetDownState", static_cast<void (ButtonHandler::*)()>(&ButtonHandler::SetDownState));
        v.Method("SetUpState", static_cast<void (ButtonHandler::*)()>(&ButtonHandler::SetUpState));
        v.Method("SetAxisPositiveState", &ButtonHandler::SetAxisPositiveState);
        v.Method("SetAxisNeutralState", &ButtonHandler::SetAxisNeutralState);
        v.Method("SetAxisNegativeState", &ButtonHandler::SetAxisNegativeState);
    }

private:
    void SetAxis(float value);
    std::shared_ptr<VirtualAxis> axis_;
    std::vector<std::string> held_;  // the names it pressed and has not let go of
};

}  // namespace engine
