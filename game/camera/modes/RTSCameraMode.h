#pragma once
// The strategy camera: high over a look point on the ground, zoomed and pitched like the
// role-playing camera, moved over the map by the Move input ("KeyMove"), by dragging the
// ground with Pan ("DraggingMove"; the grabbed point stays under the pointer, and the view
// slides on for "DragMomentum" seconds after release) and by the pointer resting on a screen
// border ("ScreenBorderMove"). "DisableHorizontal" and "DisableVertical" lock the view's
// sideways and forward axes; the look point stays inside "MapCenter" +- "MapSize" / 2 on the
// ground, which lies at "GroundOffset" (above the target with "FollowTargetY"); walls shorten
// the camera's distance. Scenes may use it; no game code selects it.

#include "engine/math/Plane.h"
#include "game/camera/modes/OverheadCameraMode.h"

namespace game {

class RTSCameraMode : public OverheadCameraMode {
public:
    // Keys and the screen border move the view "MoveSpeed" (or "ScreenBorderSpeed") x the zoom
    // factor x this many units a second.
    static constexpr float MoveScale = 10.f;

    // Horizontal, through the look point.
    engine::Plane groundPlane;
    // A drag is on: the pointer that grabbed the ground, and the look point and camera
    // position at that moment.
    bool panning = false;
    engine::Vec2 panMousePosition{0.f};
    engine::Vec3 panCameraTarget{0.f};
    engine::Vec3 panCameraPos{0.f};
    // Ground units a second: the drag's speed, then the slide after its release, which loses
    // dragSlowdown units a second each second.
    engine::Vec3 dragVelocity{0.f};
    float dragSlowdown = 0.f;
    // The view turned or zoomed during a drag: the drag grabs the ground again from the new view.
    bool updatePanTarget = false;

    Modes::Type Type() const override { return Modes::Type::RTS; }
    void Init() override;
    void SetCameraTarget(engine::Transform* target) override;
    void PostUpdate() override;

    // The ground's height: "GroundOffset", above the target's with "FollowTargetY".
    float GroundHeight() const;

private:
    // The view's axes along the ground.
    engine::Vec3 GroundRight() const;
    engine::Vec3 GroundForward() const;
    // The ground point under a screen position as seen from the camera standing at `from`
    // with its present rotation; false when that ray never meets the ground.
    bool GroundPoint(const engine::Vec2& screen, const engine::Vec3& from, engine::Vec3& point) const;
    // The look point's move this frame by the drag; the slide once it is released.
    engine::Vec3 DragMove(const Config& c, const game::InputManager& input, float dt);
    // The move by the pointer resting within "ScreenBorderOffset" pixels of a border.
    engine::Vec3 BorderMove(const Config& c, float dt) const;
    // `move` without its locked axes.
    engine::Vec3 Locked(const Config& c, const engine::Vec3& move) const;
    // Puts the look point on the ground inside the map; a slide stops on the side it meets.
    void KeepOnMap(const Config& c);
    void Anchor();
    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey SoftBorder{"SoftBorder"}, GroundOffset{"GroundOffset"}, FollowTargetY{"FollowTargetY"},
            DraggingMove{"DraggingMove"}, DragMomentum{"DragMomentum"}, ScreenBorderMove{"ScreenBorderMove"},
            ScreenBorderOffset{"ScreenBorderOffset"}, ScreenBorderSpeed{"ScreenBorderSpeed"},
            DisableHorizontal{"DisableHorizontal"}, DisableVertical{"DisableVertical"}, MapCenter{"MapCenter"},
            MapSize{"MapSize"}, FOV{"FOV"}, KeyMove{"KeyMove"}, MoveSpeed{"MoveSpeed"};
    };
    Keys keys;
};

}  // namespace game
