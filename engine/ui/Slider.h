#pragma once
// A value between `MinValue` and `MaxValue` (whole numbers only, if asked), set by code or
// by pressing and dragging along the slider's rectangle. OnValueChanged gets every change.
// The fill rectangle stretches from the start to the value and the handle sits at the
// value (both through their anchors).

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Control.h"
#include "engine/ui/EventList.h"
#include "engine/ui/RectLayout.h"

namespace engine {

enum class SliderDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
inline constexpr EnumEntry<SliderDirection> kSliderDirectionNames[] = {{SliderDirection::LeftToRight, "LeftToRight"},
                                                                       {SliderDirection::RightToLeft, "RightToLeft"},
                                                                       {SliderDirection::BottomToTop, "BottomToTop"},
                                                                       {SliderDirection::TopToBottom, "TopToBottom"}};
constexpr std::span<const EnumEntry<SliderDirection>> EnumMembers(SliderDirection) { return kSliderDirectionNames; }

class Slider : public Control, public DragHandler, public DragCandidateHandler {
public:
    float MinValue = 0.f;
    float MaxValue = 1.f;
    bool WholeNumbers = false;
    SliderDirection Direction = SliderDirection::LeftToRight;
    Ref<RectLayout> FillRect;
    Ref<RectLayout> HandleRect;

    float Value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); notifies when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    EventList<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnDragCandidate(PointerEvent& e) override { e.useDragThreshold = false; }
    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        Control::DescribeFields(v);
        v.Field("MinValue", &Slider::MinValue);
        v.Field("MaxValue", &Slider::MaxValue);
        v.Field("WholeNumbers", &Slider::WholeNumbers);
        v.Field("Value", &Slider::value_);
        v.Field("Direction", &Slider::Direction);
        v.Field("FillRect", &Slider::FillRect);
        v.Field("HandleRect", &Slider::HandleRect);
        v.Field("OnValueChanged", &Slider::onValueChanged_);
    }

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void FollowPointer(const PointerEvent& e);
    void UpdateVisuals();
    int Axis() const {
        return Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    }

    float value_ = 0.f;
    EventList<float> onValueChanged_;
};

}  // namespace engine
