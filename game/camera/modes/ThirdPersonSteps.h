#pragma once
// The arithmetic of the on-foot follow camera, one small step each: the pitch limits, the
// sideways swing behind a running hero, the automatic return to the default pitch, the
// elliptic dead zone of the follow point, the auto-reset countdown and its turn home, and the
// one-shot aim assist. Orbit state is yaw (rotX) and elevation (rotY) in radians; the pitch
// shown to the configuration is p = -rotY in degrees. The modes feed these with their
// configuration values and the frame's times.

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace game::ThirdPersonSteps {

// At most this much movement of the follow point counts per frame for the swing speed.
inline constexpr float MaxFollowStep = 5.0f;
// The swing's share of yaw per unit of speed, gain and stick.
inline constexpr float SwingScale = 0.2f;
// The pitch returns to its default only while the follow point moves faster than this.
inline constexpr float AutoYRotationMinSpeed = 0.1f;
// The auto-reset countdown restarts while the last look input is more recent than this.
inline constexpr float LookInputRecent = 0.1f;
// The recentring ends once yaw and pitch are both this close to home (radians).
inline constexpr float HomeTolerance = 0.1f;
// The recentring turns frame time x AutoResetSpeed x this of the way home per frame.
inline constexpr float AutoResetRate = 10.0f;

// Whether a 2D value counts as non-zero: its squared length above the smallest positive float.
bool NonZero(const engine::Vec2& v);

// rotY within the pitch limits (degrees): above the maximum it becomes exactly the maximum,
// else below the minimum exactly the minimum. The maximum is tested first.
float ClampPitch(float rotY, float rotationYMin, float rotationYMax);

// Horizontal speed of the follow point over the frame, counting at most MaxFollowStep units
// of movement; 0 for a frame time that is not above the smallest positive float.
float FollowVelocity(const engine::Vec3& targetPos, const engine::Vec3& lastTargetPos, float frameTime);

// The sideways share of the move stick, sin(atan2(x, y)) of its direction: 0 straight up or
// down, +-1 fully sideways, 0 for a stick shorter than 0.00001.
float SidewaysShare(const engine::Vec2& move);

// The yaw the swing adds this frame. It fades in over the first second after the last look
// input (rotationInputTimeout, clamped to 0..1).
float SwingYaw(float rotationInputTimeout, float targetVelocity, float followCoef, float sidewaysShare,
               float frameTime);

// rotY after the automatic return toward "DefaultYRotation" (degrees, gain "AutoYRotation"):
// unchanged while there is look input or the follow point moves no faster than 0.1.
float ReturnPitch(float rotY, bool rotationInput, float rotationInputTimeout, float targetVelocity,
                  float defaultYRotation, float autoYRotation, float frameTime);

// The dead zone: an ellipse of half-widths deadZone.x across and deadZone.y along the view,
// seen from a camera turned by cameraRotation, around the follow point targetPos. While the
// followed position stays inside it there is no goal; outside, the goal is the point that
// drags the follow point along the rim (followed minus the rim radius toward targetPos).
std::optional<engine::Vec3> DeadZoneGoal(const engine::Vec3& targetPos, const engine::Vec3& followed,
                                         const engine::Quat& cameraRotation, const engine::Vec2& deadZone);
// The rim radius of that ellipse in the direction of offset (camera-local x and z).
float DeadZoneRadius(const engine::Vec3& localOffsetDir, const engine::Vec2& deadZone);

// The auto-reset countdown after one frame: it runs down by timeStep and starts again at
// autoResetTimeout while the look input is recent.
float CountDownReset(float resetTimeout, float rotationInputTimeout, float autoResetTimeout, float timeStep);
// Whether yaw and pitch are both within HomeTolerance of home. The yaw difference is taken the
// short way round, so a hero facing back along -z counts as home on either side of the seam.
bool IsHome(float rotX, float rotY, float homeYaw, float homeElevation);
// dir turned toward home by t (0..1) of the rotation between them.
engine::Vec3 TurnToward(const engine::Vec3& dir, const engine::Vec3& home, float t);

// The aim assist of one frame. While it has not yet been performed for this press and the
// player aims at a target, the camera's forward moves toward the target by
// clamp(sensitivity x frameTime, 0, 1) (the result is the forward to take, not normalised),
// the time is counted and, at `assistDuration`, the press counts as served. A served press is
// released once aim is let go or the target is gone.
std::optional<engine::Vec3> AutoAimStep(float& currentAutoAimDuration, bool& currentAutoAimPerformed, bool aiming,
                                        bool hasTarget, const engine::Vec3& forward, const engine::Vec3& toTarget,
                                        float sensitivity, float assistDuration, float frameTime);

}  // namespace game::ThirdPersonSteps
