#pragma once
// The hints' switch in the settings: on while hints are wanted. Switching it off stores the
// skip flag and stops new hints; switching it on clears the finished hints, so that every hint
// can show again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace game {

class TrainingToggle : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;

    void ToggleAction(bool isChecked);

    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("toggle", &TrainingToggle::toggle);
    }

private:
    engine::Ref<engine::Toggle> bound_;  // the toggle this listens to
};

}  // namespace game
