#pragma once
// The camera mode of kind None: it turns the camera toward its target once, when it starts,
// and then leaves the camera where it is.

#include "game/camera/CameraMode.h"

namespace game {

class EmptyCameraMode : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::None; }
    // The base Init, the camera turned to look at cameraTarget, the EmptyConfig of its object.
    void Init() override;

    template <class V>
    static void DescribeFields(V& v) {
        CameraMode::DescribeFields(v);
    }
};

}  // namespace game
