#pragma once
// The on-foot camera of the big player models (mode ThirdPersonBig): the follow camera of
// ThirdPersonCameraBase with the ThirdPersonConfigBIG sets, always the configured offset, and
// the auto reset counted in game time. It leaves the hub's flags alone.

#include <string_view>

#include "game/camera/modes/ThirdPersonCameraBase.h"

namespace game {

class ThirdPersonCameraModeBIG : public ThirdPersonCameraBase {
public:
    Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }

    template <class V>
    static void DescribeFields(V& v) {
        CameraMode::DescribeFields(v);
        DescribeTuning<ThirdPersonCameraModeBIG>(v);
    }

protected:
    Config* FindConfiguration() override;
    float AutoResetTimeStep() const override;
    std::string_view ModeName() const override { return "ThirdPersonCameraModeBIG"; }
};

}  // namespace game
