#pragma once
// A cutscene step that holds the camera at a point looking at the hero: a camera mode of its
// own, taken from the pool, replaces the game's while it plays. When the next frame of the
// sequence holds the camera too, the game's mode waits until that one is done.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraMode.h"
#include "game/missions/cutscenes/Cutscene.h"

namespace game {

class CustscenCameraControl : public Cutscene {
public:
    // The template of the mode the step takes.
    engine::Ref<game::CameraMode> CameraMode;
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> CameraPosition;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<game::CameraMode> cameraMode;
    // The game's own mode comes back when this step ends.
    bool isChangeMode = true;

    void StartScene() override;
    void EndScene(bool isCheck) override;
    // Keeps the camera at its point, turned to the target.
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        Cutscene::DescribeFields(v);
        v.Field("CameraMode", &CustscenCameraControl::CameraMode);
        v.Field("Target", &CustscenCameraControl::Target);
        v.Field("CameraPosition", &CustscenCameraControl::CameraPosition);
    }

private:
    // Whether the frame after the current one of the sequence holds the camera too.
    bool NextFrameHoldsCamera() const;
    void HoldCamera();
};

}  // namespace game
