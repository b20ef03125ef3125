/*
 * Base behaviour of a touch-driven screen control: it claims one touch from the shared touch
 * processor, holds its index while touches last, and converts its settings to and from a keyed
 * table of values. Init has to supply the processor first, because without one TouchAt answers
 * null and no touch can be claimed. Pressing and releasing the control may also switch a group of
 * input slots off and on in the InputManager.
 */
#include "game/input/BaseControl.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "game/input/InputManager.h"
#include "game/runtime/SaveCodec.h"

namespace game {

void BaseControl::Init(TouchProcessor* processor) { touchProcessor = processor; }

void BaseControl::GameUpdate() { DetectTouches(); }

// Gives a pointer into the processor's own list, not a copy; -1, the mark for "no touch", answers
// null like every index outside the list.
SimTouch* BaseControl::TouchAt(int index) const {
    if (!touchProcessor || index < 0 || index >= int(touchProcessor->touches.size())) return nullptr;
    return &touchProcessor->touches[size_t(index)];
}

// Claims the first valid touch that fits this control's side. A claim is kept while any touch is
// active, so a second finger cannot take over; here it is dropped only once the active count
// reaches zero.
void BaseControl::DetectTouches() {
    const int active = ActiveTouchCount();
    if (active == 0) TouchIndex = -1;
    if (TouchIndex != -1) return;
    const float middle = float(engine::Screen::Width()) * 0.5f;
    for (int i = 0; i < active; ++i) {
        const SimTouch* t = TouchAt(i);
        if (!t || t->Status == TouchStatus::Invalid) continue;
        // The side is judged by where the touch began, so a finger sliding across the middle does
        // not change sides. On a screen 1920 wide the middle is 960: a start at 959 counts as
        // left, one at 960 as right.
        const bool left = t->StartPosition.x < middle;
        if (Side == ControlSide::Arbitrary || (Side == ControlSide::Left) == left) {
            TouchIndex = i;
            return;
        }
    }
}

void BaseControl::OnTouchDown() {
    const engine::DeviceInfo& device = engine::Device();
    // Instance() can create a manager object, so an editor that is not playing has to leave before
    // reaching it.
    if (device.isEditor && !device.isPlaying) return;
    if (InputGroup(DisableInputGroup) != InputGroup::None)
        InputManager::Instance().EnableInputGroup(InputGroup(DisableInputGroup), false);
}

void BaseControl::OnTouchUp() {
    const engine::DeviceInfo& device = engine::Device();
    if (device.isEditor && !device.isPlaying) return;
    // Enabled is a plain flag, not a count: one release turns the whole group on again, whatever
    // had switched it off.
    if (InputGroup(DisableInputGroup) != InputGroup::None)
        InputManager::Instance().EnableInputGroup(InputGroup(DisableInputGroup), true);
}

// Position and Size are fractions of the screen, measured from the top left corner, and the edges
// count as inside. With a height of 1000, Position.y 0.7 and Size.y 0.2 cover 700 to 900 from the
// top, which is touch y 300 down to 100.
bool BaseControl::Contains(engine::Vec2 p) const {
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    const float x0 = Position.x * w, y0 = Position.y * h;
    const float fromTop = h - p.y;  // touches count y from the bottom
    return p.x >= x0 && p.x <= x0 + Size.x * w && fromTop >= y0 && fromTop <= y0 + Size.y * h;
}

ControlValues BaseControl::SerializeJSON() const {
    return {{"PositionX", BoxValue(Position.x)},
            {"PositionY", BoxValue(Position.y)},
            {"SizeX", BoxValue(Size.x)},
            {"SizeY", BoxValue(Size.y)},
            {"PreserveTextureRatio", BoxValue(PreserveTextureRatio)},
            {"Side", BoxValue(int32_t(Side))},
            {"Type", BoxValue(int32_t(Type()))},
            {"InputGroup", BoxValue(int32_t(DisableInputGroup))},
            {"TouchIndex", BoxValue(int32_t(TouchIndex))},
            {"TouchIndexAux", BoxValue(int32_t(TouchIndexAux))},
            {"InputKey0", BoxValue(InputKey0)},
            {"InputKey1", BoxValue(InputKey1)},
            {"HideGUI", BoxValue(HideGUI)},
            {"Priority", BoxValue(int32_t(Priority))}};
}

// Each read passes the field's current value as its default. Integer fields are read as int32_t,
// the same type SerializeJSON boxed them with.
void BaseControl::DeserializeJSON(const ControlValues& v) {
    Position.x = ReadControlValue(v, "PositionX", Position.x);
    Position.y = ReadControlValue(v, "PositionY", Position.y);
    Size.x = ReadControlValue(v, "SizeX", Size.x);
    Size.y = ReadControlValue(v, "SizeY", Size.y);
    PreserveTextureRatio = ReadControlValue(v, "PreserveTextureRatio", PreserveTextureRatio);
    Side = ControlSide(ReadControlValue(v, "Side", int32_t(Side)));
    DisableInputGroup = ReadControlValue(v, "InputGroup", int32_t(DisableInputGroup));
    TouchIndex = ReadControlValue(v, "TouchIndex", int32_t(TouchIndex));
    TouchIndexAux = ReadControlValue(v, "TouchIndexAux", int32_t(TouchIndexAux));
    InputKey0 = ReadControlValue(v, "InputKey0", InputKey0);
    InputKey1 = ReadControlValue(v, "InputKey1", InputKey1);
    HideGUI = ReadControlValue(v, "HideGUI", HideGUI);
    Priority = ReadControlValue(v, "Priority", int32_t(Priority));
}

}  // namespace game
