#pragma once
// The camera while the hero glides or flies on the rope. Built like the vehicle camera, it
// follows the velocity of its own smoothed follow point and returns to the pitch of that
// flight path instead of a configured pitch. Each activation reloads the fly configuration,
// so values changed while flying do not survive a landing.

#include "game/camera/modes/FollowCameraMode.h"

namespace game {

class FlyCameraMode : public FollowCameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::Fly; }
    void Init() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void UpdateDir() override;

    // The pitch of the filtered flight direction as an elevation (radians); 0 while still.
    float FlightPitch() const;

protected:
    float HomePitch() const override { return FlightPitch(); }
};

}  // namespace game
