#pragma once
// Base of the touch controls that live on the touch-control host's object: a screen area
// (fractions of the screen, y from the top), a side of the screen whose touch it may claim,
// the names presets ask it by, and the input group it switches off while held.

#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/math/Vector.h"
#include "game/input/touch/SimTouch.h"
#include "engine/platform/Log.h"
#include "game/runtime/ObjectValue.h"
#include "game/runtime/ValueConversion.h"

namespace game {

// The "Type" of a layout entry.
enum class ControlType : int32_t { None = 0, Stick = 1, CameraPanel = 2, Button = 3, Zoom = 4, Rotate = 5, Pan = 6 };
inline constexpr engine::EnumEntry<ControlType> kControlTypeNames[] = {
    {ControlType::None, "None"},     {ControlType::Stick, "Stick"}, {ControlType::CameraPanel, "CameraPanel"},
    {ControlType::Button, "Button"}, {ControlType::Zoom, "Zoom"},   {ControlType::Rotate, "Rotate"},
    {ControlType::Pan, "Pan"}};
constexpr std::span<const engine::EnumEntry<ControlType>> EnumMembers(ControlType) { return kControlTypeNames; }

// A touch belongs to the left side when its start point lies left of the screen's middle.
enum class ControlSide : int32_t { Left = 0, Right = 1, Arbitrary = 2 };
inline constexpr engine::EnumEntry<ControlSide> kControlSideNames[] = {
    {ControlSide::Left, "Left"}, {ControlSide::Right, "Right"}, {ControlSide::Arbitrary, "Arbitrary"}};
constexpr std::span<const engine::EnumEntry<ControlSide>> EnumMembers(ControlSide) { return kControlSideNames; }

// A control's layout entry: key to value.
using ControlValues = std::map<std::string, ObjectValue>;

// The entry's value under `key` as T; `fallback` when the key is missing, or when its value
// does not convert or is a number that is not finite (logged).
template <class T>
T ReadControlValue(const ControlValues& values, const std::string& key, T fallback) {
    const auto it = values.find(key);
    if (it == values.end() || it->second.IsNull()) return fallback;
    try {
        const T value = ConvertTo<T>(it->second);
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(value)) throw ConversionError("not a finite number");
        return value;
    } catch (const std::exception&) {
        engine::Log::Error("Touch layout value \"" + key + "\" cannot be read; the default stays");
        return fallback;
    }
}

class ControlLayoutFields;

class BaseControl : public engine::Component {
public:
    engine::Vec2 Position{0.f};
    engine::Vec2 Size{0.f};
    bool PreserveTextureRatio = true;
    ControlSide Side = ControlSide::Left;
    int DisableInputGroup = 3;  // an InputGroup; None
    int TouchIndex = -1;
    int TouchIndexAux = -1;
    std::string InputKey0, InputKey1;
    bool HideGUI = false;
    int Priority = 1;
    float OperationTimer = 0;
    bool Active = false;
    bool Operating = false;
    int Operations = 0;
    TouchProcessor* touchProcessor = nullptr;

    virtual ControlType Type() const = 0;
    virtual void Init(TouchProcessor* processor);
    // The control's layout entry: its settings (DescribeLayout), its kind ("Type") and the
    // fingers it holds.
    virtual ControlValues SerializeJSON() const;
    virtual void DeserializeJSON(const ControlValues& values);
    // Walks the control's own field declaration for its layout entry (ControlLayout.h).
    virtual void DescribeLayout(ControlLayoutFields& fields) = 0;
    virtual void GameUpdate();
    virtual void Draw() = 0;
    virtual engine::Vec2 GetInputAxis() const { return engine::Vec2(0.f); }
    virtual bool AbortUpdateOtherControls() const { return false; }
    virtual void DetectTouches();
    virtual void OnTouchDown();
    virtual void OnTouchUp();

    bool HasKey(const std::string& key) const { return InputKey0 == key || InputKey1 == key; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Position", &BaseControl::Position);
        v.Field("Size", &BaseControl::Size);
        v.Field("PreserveTextureRatio", &BaseControl::PreserveTextureRatio);
        v.Field("Side", &BaseControl::Side);
        v.Field("DisableInputGroup", &BaseControl::DisableInputGroup);
        v.Field("InputKey0", &BaseControl::InputKey0);
        v.Field("InputKey1", &BaseControl::InputKey1);
        v.Field("HideGUI", &BaseControl::HideGUI);
        v.Field("Priority", &BaseControl::Priority);
    }

protected:
    int ActiveTouchCount() const { return touchProcessor ? touchProcessor->GetActiveTouchCount() : 0; }
    // The tracked touch at `index`, or null.
    SimTouch* TouchAt(int index) const;
    // Whether a screen point lies in the control's rectangle (y of the rectangle from the top).
    bool Contains(engine::Vec2 screenPoint) const;

private:
    void DescribeHeldFingers(ControlLayoutFields& fields);
};

}  // namespace game
