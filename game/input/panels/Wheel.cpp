/*
 * Turns a circular drag into a steering angle and sends it to a virtual axis. A press moves the
 * wheel image so that its rim lies under the finger; each drag step then adds the change in the
 * finger's direction around that centre to the angle, within the limit. After the release,
 * TurnWheel shrinks the angle towards zero on each physics step and rotates the image to match.
 */
#include "game/input/panels/Wheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace game {

namespace {

constexpr float RadToDeg = 180.f / std::numbers::pi_v<float>;

}  // namespace

void Wheel::SetUp() {
    setUp_ = true;
    engine::SceneObject* image = WheelImage.Get();
    if (!image) return;
    wheelTransform.Reset(image->GetComponent<engine::RectLayout>());
    _startPos = _wheelStartPos = image->GetTransform().Position();
    if (engine::RectLayout* rect = wheelTransform.Get())
        _wheelRadius = rect->Size().y * 0.5f * ScaleRatio(*rect);
}

void Wheel::OnEnable() {
    // The home positions are read once only: a press moves the image, and a later reading could
    // take the moved place for home.
    if (!setUp_) SetUp();
    horizontalVirtualAxis.Create(horizontalAxisName);
    _isSteering = false;
}

float Wheel::ScaleRatio(engine::RectLayout& rect) {
    engine::Transform& t = rect.GetTransform();
    const engine::Vec3 before = t.LocalPosition();
    // Shifts the object by one world unit on each axis and measures the local shift, then puts it
    // back. Under a parent scaled by 2 the local shift is 0.5 per axis, which gives a ratio of 2.
    t.SetPosition(t.Position() + engine::Vector::One);
    const float change = engine::Vector::Magnitude(t.LocalPosition() - before);
    t.SetLocalPosition(before);
    rect.Sync();
    return change > 0 ? engine::Vector::Magnitude(engine::Vector::One) / change : 1.f;
}

void Wheel::OnPointerDown(engine::PointerEvent& e) {
    const engine::Vec3 touch(e.position.x, e.position.y, 0.f);
    const engine::Vec3 dir = engine::Vector::Normalized(touch - _startPos);
    // With home at (0, 0), a radius of 100 and a touch at (300, 0), the centre goes to (200, 0).
    _tempWheelPos = touch - dir * _wheelRadius;
    _tempWheelPos.z = 0;
    if (engine::SceneObject* image = WheelImage.Get()) image->GetTransform().SetPosition(_tempWheelPos);
    DragStep(e.position);
}

void Wheel::DragStep(engine::Vec2 touch) {
    const engine::Vec3 offset = engine::Vec3(touch.x, touch.y, 0.f) - _tempWheelPos;
    // A touch on the centre gives no direction: this step turns nothing.
    if (engine::Vector::Magnitude(offset) < engine::Vector::NormalizeThreshold) return;
    const engine::Vec3 v = engine::Vector::Normalized(offset);
    // The half-circle angle of the direction, in -90 .. 90 (straight up or down reads as
    // +-90 alike).
    float angle = 90.f;
    if (v.x != 0) angle = std::atan(v.y / v.x) * RadToDeg;
    else if (std::signbit(v.x) != std::signbit(v.y)) angle = -90.f;

    float previous = angle;
    // The first step after a press only records the direction, so the wheel does not jump to the
    // finger.
    if (!_isSteering) _isSteering = true;
    else previous = _angleNew;
    _angleOld = previous;
    _angleNew = angle;

    float change = angle - previous;
    // Crossing the vertical flips the reading: from 89 to -89 is -178 for a real move of 2
    // degrees, so such a step is dropped.
    if (std::abs(change) > 90) change = 0;
    _currWheelAngle = std::clamp(_currWheelAngle + change, -MaxMinRotationAngle, MaxMinRotationAngle);
    UpdateVirtualAxes(_currWheelAngle);
}

void Wheel::OnPointerUp(engine::PointerEvent&) {
    _isSteering = false;
    GetTransform().SetPosition(_startPos);
    if (engine::SceneObject* image = WheelImage.Get()) image->GetTransform().SetPosition(_wheelStartPos);
}

void Wheel::TurnWheel() {
    if (!_isSteering && _currWheelAngle != 0) {
        // Removes a share of the remaining angle: with a 0.02 s step and smoothness 1, 540 becomes
        // 529.2. The cap of 1 keeps a long step from swinging past zero.
        _currWheelAngle += (0 - _currWheelAngle) * std::clamp(engine::Time::DeltaTime() * WheelMoveSmoothness, 0.f, 1.f);
        UpdateVirtualAxes(_currWheelAngle);
    }
    if (engine::SceneObject* image = WheelImage.Get())
        image->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, _currWheelAngle));
}

void Wheel::UpdateVirtualAxes(float value) {
    horizontalVirtualAxis.Update(MaxMinRotationAngle != 0 ? value / MaxMinRotationAngle : 0.f);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Wheel, "Wheel");
