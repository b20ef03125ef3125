/*
 * Holds what the touch controls have in common: claiming a finger, switching an input group off
 * and on, hit testing, and saving or loading a layout entry. By default a control's frame update
 * only looks for a finger, which it keeps as an index into the processor's touch list. Init must
 * supply that processor first, since without one no touch is found.
 */
#include "game/input/touch/BaseControl.h"

#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "game/input/InputManager.h"
#include "game/input/touch/ControlLayout.h"

namespace game {

void BaseControl::Init(TouchProcessor* processor) { touchProcessor = processor; }

void BaseControl::GameUpdate() { DetectTouches(); }

// The pointer leads into the processor's own list, so it is valid only while that list stays in
// place.
SimTouch* BaseControl::TouchAt(int index) const {
    if (!touchProcessor || index < 0 || index >= int(touchProcessor->touches.size())) return nullptr;
    return &touchProcessor->touches[size_t(index)];
}

void BaseControl::DetectTouches() {
    const int active = ActiveTouchCount();
    if (active == 0) TouchIndex = -1;
    // A claimed index is kept here for as long as any touch is active, and is dropped once the
    // count falls to 0.
    if (TouchIndex != -1) return;
    const float middle = float(engine::Screen::Width()) * 0.5f;
    for (int i = 0; i < active; ++i) {
        const SimTouch* t = TouchAt(i);
        if (!t || t->Status == TouchStatus::Invalid) continue;
        // The side is judged by where the touch began, so a drag across the middle does not change
        // it. On a screen 1000 wide, a start at x 499 is left and one at 500 is right.
        const bool left = t->StartPosition.x < middle;
        if (Side == ControlSide::Arbitrary || (Side == ControlSide::Left) == left) {
            TouchIndex = i;
            return;
        }
    }
}

void BaseControl::OnTouchDown() {
    const engine::DeviceInfo& device = engine::Device();
    if (device.isEditor && !device.isPlaying) return;
    // A control set to None disables nothing; OnTouchUp makes the same tests, so the two calls
    // stay paired.
    if (InputGroup(DisableInputGroup) == InputGroup::None) return;
    if (InputManager* manager = InputManager::Registered())
        manager->EnableInputGroup(InputGroup(DisableInputGroup), false);
}

void BaseControl::OnTouchUp() {
    const engine::DeviceInfo& device = engine::Device();
    if (device.isEditor && !device.isPlaying) return;
    if (InputGroup(DisableInputGroup) == InputGroup::None) return;
    if (InputManager* manager = InputManager::Registered())
        manager->EnableInputGroup(InputGroup(DisableInputGroup), true);
}

// Edges count as inside. On a 1000 by 500 screen, Position (0.1, 0.6) and Size (0.2, 0.2) cover x
// 100 to 300 and 300 to 400 from the top, so a touch at (200, 150) lies 350 from the top and hits.
bool BaseControl::Contains(engine::Vec2 p) const {
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    const float x0 = Position.x * w, y0 = Position.y * h;
    const float fromTop = h - p.y;  // touches count y from the bottom
    return p.x >= x0 && p.x <= x0 + Size.x * w && fromTop >= y0 && fromTop <= y0 + Size.y * h;
}

// The fingers a control holds are kept in its entry beside its settings. Read from a layout,
// an index outside the tracked fingers is logged and the control's own stays.
void BaseControl::DescribeHeldFingers(ControlLayoutFields& fields) {
    const int tracked = touchProcessor ? int(touchProcessor->touches.size()) : TouchProcessor::HostTouchCount;
    for (auto [key, index] : {std::pair{"TouchIndex", &TouchIndex}, std::pair{"TouchIndexAux", &TouchIndexAux}}) {
        // Starting from the current index means a missing key changes nothing; -1, for no finger,
        // is accepted as well.
        int value = *index;
        fields.Value(key, value);
        if (value != -1 && (value < 0 || value >= tracked)) {
            engine::Log::Error(std::string("Touch layout value \"") + key + "\" " + std::to_string(value) +
                               " names no tracked finger; the control's own stays");
            continue;
        }
        *index = value;
    }
}

ControlValues BaseControl::SerializeJSON() const {
    ControlValues out;
    BaseControl& self = const_cast<BaseControl&>(*this);  // a writing walk only reads the fields
    ControlLayoutFields fields(self, out);
    self.DescribeLayout(fields);
    self.DescribeHeldFingers(fields);
    ControlType type = Type();
    fields.Value("Type", type);
    return out;
}

// "Type" is not read back, because the caller needs it earlier to choose which class to create.
void BaseControl::DeserializeJSON(const ControlValues& v) {
    ControlLayoutFields fields(*this, v);
    DescribeLayout(fields);
    DescribeHeldFingers(fields);
}

}  // namespace game
