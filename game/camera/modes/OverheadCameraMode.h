#pragma once
// What the role-playing and the strategy cameras share: a camera high over its look point,
// zoomed between "DistanceMin" and "DistanceMax" (or, orthographic, between "OrthoMin" and
// "OrthoMax") by the Zoom input, pitched by how far it is zoomed out (from "AngleZoomMin" close
// in to "AngleY" far out), and turned by the Rotate input, or held at "DefaultAngleX" while
// rotation is off and for a second after activation.

#include "game/camera/CameraMode.h"

namespace game {

class OverheadCameraMode : public CameraMode {
public:
    static constexpr float InputScale = 0.01f;
    static constexpr float ActivateHold = 1.0f;

    float rotX = 0.f;
    float rotY = 0.f;
    // The zoom position: the distance, or the orthographic size for an orthographic camera.
    float targetZoom = 0.f;
    float activateTimeout = 0.f;

    void OnActivate() override { activateTimeout = ActivateHold; }

    // The pitch (degrees, looking down) at the present zoom position.
    float ZoomPitch() const;

protected:
    // The zoom position from the camera (its orthographic size, else "Distance") and the
    // default yaw; done by Init once the configuration is found.
    void InitZoom();
    // The Zoom and Rotate inputs of this frame, the hold's countdown and the pitch; whether
    // the zoom or the yaw changed.
    bool UpdateZoomAndAngles(const game::InputManager& input);
    // The direction the camera looks along.
    engine::Vec3 ViewDirection() const;

private:
    void Zoom(float amount);
    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey Distance{"Distance"}, DefaultAngleX{"DefaultAngleX"}, AngleZoomMin{"AngleZoomMin"},
            AngleY{"AngleY"}, ZoomSpeed{"ZoomSpeed"}, EnableZoom{"EnableZoom"},
            EnableRotation{"EnableRotation"}, RotationSpeed{"RotationSpeed"};
    };
    Keys keys;
};

}  // namespace game
