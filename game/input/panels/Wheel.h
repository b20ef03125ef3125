#pragma once
// The on-screen steering wheel: a circular drag on its rim turns it up to one and a half
// turns each way, written to one named virtual axis as a fraction of that; let go, it winds
// back to the middle over the following physics steps.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectLayout.h"
#include "game/input/panels/OnScreenAxis.h"

namespace game {

class Wheel : public engine::Component,
              public engine::PointerDownHandler,
              public engine::PointerUpHandler,
              public engine::DragHandler {
public:
    engine::Ref<engine::SceneObject> WheelImage;
    float MaxMinRotationAngle = 540;  // degrees each way
    float WheelMoveSmoothness = 1;
    std::string horizontalAxisName = "Horizontal";
    engine::Vec3 _startPos{0.f}, _wheelStartPos{0.f};
    engine::Vec3 _tempWheelPos{0.f};
    OnScreenAxis horizontalVirtualAxis;
    float _wheelRadius = 0;
    bool _isSteering = false;
    float _currWheelAngle = 0;
    float _angleOld = 0, _angleNew = 0;
    engine::Ref<engine::RectLayout> wheelTransform;

    void OnEnable() override;
    void OnDisable() override { horizontalVirtualAxis.Remove(); }
    void OnPhysicsStep() override { TurnWheel(); }
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override { DragStep(e.position); }
    void OnPointerUp(engine::PointerEvent& e) override;

    void TurnWheel();
    // World units per local unit of the rectangle's object.
    static float ScaleRatio(engine::RectLayout& rect);
    void UpdateVirtualAxes(float value);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("WheelImage", &Wheel::WheelImage);
        v.Field("MaxMinRotationAngle", &Wheel::MaxMinRotationAngle);
        v.Field("WheelMoveSmoothness", &Wheel::WheelMoveSmoothness);
        v.Field("horizontalAxisName", &Wheel::horizontalAxisName);
    }

private:
    void SetUp();
    void DragStep(engine::Vec2 touch);
    bool setUp_ = false;
};

}  // namespace game
