#pragma once
// Makes its toggles exclusive: switching one on switches the others off. Unless
// `AllowSwitchOff`, the one that is on cannot be switched off by a click.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // Switches every other toggle of the group off.
    void NotifyOn(Toggle& on);
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& Toggles() const { return toggles_; }

    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff);
    }

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
