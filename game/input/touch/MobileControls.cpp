/*
 * Hosts the touch controls as components of one object and answers named queries from their state.
 * The first live host registers itself in the static instance and owns the touch processor that
 * its controls share. Each frame it scans the touches, then updates the controls, and the presets
 * read the results through the Get methods. Layouts replace the whole set of controls and can be
 * written back out in the same form.
 */
#include "game/input/touch/MobileControls.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraInstance.h"
#include "game/input/touch/TouchButton.h"
#include "game/input/touch/TouchCameraPanel.h"
#include "game/input/touch/TouchPan.h"
#include "game/input/touch/TouchRotate.h"
#include "game/input/touch/TouchStick.h"
#include "game/input/touch/TouchZoom.h"
#include "game/runtime/QarnoSerializier.h"

namespace game {

engine::Ref<MobileControls> MobileControls::instance;

// Looks the host up again, or has one made, whenever the remembered one is no longer live, so
// callers should not hold on to the reference across frames.
MobileControls& MobileControls::Instance() {
    if (MobileControls* live = instance.Live()) return *live;
    MobileControls& found = CameraInstance::CreateInstance<MobileControls>(ObjectName);
    instance.Reset(&found);
    return found;
}

void MobileControls::OnCreate() {
    Init();
    isPanning = false;
}

// Does nothing while a live host is registered, so repeated calls are harmless and a second host
// stays without a processor. The controls already on the object receive the processor here; those
// added by a layout get it in Deserialize.
void MobileControls::Init() {
    if (instance.Live()) return;
    instance.Reset(this);
    touchProcessor = std::make_unique<TouchProcessor>(TouchProcessor::HostTouchCount);
    for (BaseControl* control : GetControls()) control->Init(touchProcessor.get());
}

void MobileControls::OnFrame() {
    // Trying again every frame lets a waiting host take over once the registered one is gone.
    Init();
    if (!touchProcessor) return;  // another host is the registered one
    // The scan has to precede the updates, or the controls would work on the previous frame's
    // touches.
    touchProcessor->ScanInput();
    // A control's update may remove controls, or the host itself: walk a copy, skipping the
    // ones gone meanwhile. The copy's room is the host's, taken for the walk and given back.
    const engine::Ref<MobileControls> self(this);
    std::vector<engine::Ref<BaseControl>> visit = std::move(frameVisit_);
    visit.clear();
    for (const std::unique_ptr<engine::Component>& component : Owner().Components())
        if (auto* control = dynamic_cast<BaseControl*>(component.get())) visit.emplace_back(control);
    for (const engine::Ref<BaseControl>& control : visit)
        if (BaseControl* c = control.Live()) c->GameUpdate();
    // If an update destroyed the host, frameVisit_ went with it, so the list is handed back only
    // when the host still exists.
    if (self.Get()) frameVisit_ = std::move(visit);
}

std::vector<BaseControl*> MobileControls::GetControls() const { return Owner().GetComponents<BaseControl>(); }

bool MobileControls::TryGetControl(const std::string& key, BaseControl*& control) const {
    control = FindControl<BaseControl>(key);
    return control != nullptr;
}

// Returns the first match in component order. The type is tested before the key, so a Button and a
// Zoom may share a key without hiding each other.
template <class T>
T* MobileControls::FindControl(const std::string& key) const {
    for (const std::unique_ptr<engine::Component>& component : Owner().Components())
        if (auto* typed = dynamic_cast<T*>(component.get()))
            if (typed->HasKey(key)) return typed;
    return nullptr;
}

bool MobileControls::GetButton(const std::string& key) const {
    const Button* b = FindControl<Button>(key);
    return b && b->pressed;
}

bool MobileControls::GetButtonDown(const std::string& key) const {
    const Button* b = FindControl<Button>(key);
    return b && b->State == Button::ButtonState::Begin;
}

bool MobileControls::GetButtonUp(const std::string& key) const {
    const Button* b = FindControl<Button>(key);
    return b && b->State == Button::ButtonState::End;
}

// One control serves two axes: its InputKey0 reads x and its InputKey1 reads y. With the keys
// "Horizontal" and "Vertical", asking for "Vertical" returns y. An unknown key gives 0.
float MobileControls::GetAxis(const std::string& key) const {
    for (const std::unique_ptr<engine::Component>& component : Owner().Components()) {
        const auto* c = dynamic_cast<const BaseControl*>(component.get());
        if (!c || !c->HasKey(key)) continue;
        // Controls of other kinds may carry the same key, so the search goes on past them.
        if (c->Type() != ControlType::Stick && c->Type() != ControlType::CameraPanel) continue;
        const engine::Vec2 axis = c->GetInputAxis();
        return c->InputKey0 == key ? axis.x : axis.y;
    }
    return 0.f;
}

float MobileControls::GetZoom(const std::string& key) const {
    // A pan in progress silences zoom and twist, so that one gesture does not drive several slots.
    if (isPanning) return 0.f;
    const Zoom* z = FindControl<Zoom>(key);
    return z && z->Active ? z->ZoomDelta : 0.f;
}

float MobileControls::GetRotation(const std::string& key) const {
    if (isPanning) return 0.f;
    const Rotate* r = FindControl<Rotate>(key);
    return r && r->Active ? r->RotateAngle : 0.f;
}

// Not const, because it also sets the flag that GetZoom and GetRotation test; the flag then holds
// until the next call.
engine::Vec2 MobileControls::GetPan(const std::string& key) {
    const Pan* p = FindControl<Pan>(key);
    // An active pan counts only from its fourth operation: at 3 the result is still zero and zoom
    // and twist stay available.
    if (p && p->Active && p->Operations >= 4) {
        isPanning = true;
        return p->PanPosition;
    }
    isPanning = false;
    return engine::Vec2(0.f);
}

void MobileControls::LoadLayout(Layout layout) {
    const char* name = engine::EnumName(layout);
    if (!name) return;
    const std::string path = std::string(LayoutFolder) + name + "Layout";
    const std::optional<std::string> text = engine::Files::LoadTextResource(path);
    // A layout that is absent or empty leaves the present controls in place without a log entry.
    if (!text || text->empty()) return;
    std::map<std::string, ControlValues> entries;
    try {
        // Only a map of controls replaces the controls: a text of another shape is damaged.
        const Json j = QarnoSerializier::Parse(*text);
        if (!j.is_object() || !QarnoSerializier::ReadAs(j, entries)) {
            engine::Log::Error("Touch layout " + path + " is not a map of controls; the controls stay");
            return;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Touch layout " + path + " cannot be read: " + e.what());
        return;
    }
    // Reached only after the whole text has been parsed, so a damaged layout cannot cost the
    // player the existing controls.
    Deserialize(entries);
}

namespace {

// Returns null for None and for numbers outside the known kinds, which Deserialize then skips.
BaseControl* CreateControl(engine::SceneObject& owner, ControlType type) {
    switch (type) {
        case ControlType::Stick: return owner.AddComponent<Stick>();
        case ControlType::CameraPanel: return owner.AddComponent<CameraPanel>();
        case ControlType::Button: return owner.AddComponent<Button>();
        case ControlType::Zoom: return owner.AddComponent<Zoom>();
        case ControlType::Rotate: return owner.AddComponent<Rotate>();
        case ControlType::Pan: return owner.AddComponent<Pan>();
        default: return nullptr;
    }
}

// Layout members in the order of their index numbers ("2" before "10"), others after them.
std::vector<const std::pair<const std::string, ControlValues>*> InIndexOrder(
    const std::map<std::string, ControlValues>& layout) {
    // Holds pointers into the caller's map, so the layout must outlive the result.
    std::vector<const std::pair<const std::string, ControlValues>*> order;
    for (const auto& member : layout) order.push_back(&member);
    auto number = [](const std::string& s) {
        // Nine digits at most keep the value within a 32-bit int: 999999999 fits, while ten digits
        // could make stoi throw. Anything else yields -1, meaning not an index.
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoi(s);
    };
    std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) {
        const int na = number(a->first), nb = number(b->first);
        // When just one of the two is a number, that one goes first. Two names without a number
        // compare equal, and the stable sort leaves them in the map's order.
        if ((na < 0) != (nb < 0)) return nb < 0;
        return na < nb;
    });
    return order;
}

}  // namespace

void MobileControls::Deserialize(const std::map<std::string, ControlValues>& layout) {
    LeftPanelIndex = RightPanelIndex = 0;
    // The old controls go at once, so that the new ones are the only ones the host sees.
    for (BaseControl* c : GetControls()) Owner().GetWorld().DestroyImmediate(c);
    for (const auto* member : InIndexOrder(layout)) {
        const ControlValues& values = member->second;
        // An entry with no readable "Type" falls back to 0, which is None, and creates nothing.
        const ControlType type = ControlType(ReadControlValue<int32_t>(values, "Type", 0));
        BaseControl* control = CreateControl(Owner(), type);
        if (!control) continue;
        // Init comes before the values are read because the held finger indexes are checked
        // against the processor's touch list.
        control->Init(touchProcessor.get());
        control->DeserializeJSON(values);
    }
}

// Keys count up from "0" in component order. The map itself sorts them as text, with "10" ahead of
// "2", which is why Deserialize sorts by number to restore the sequence.
std::map<std::string, ControlValues> MobileControls::Serialize() const {
    std::map<std::string, ControlValues> out;
    int index = 0;
    for (BaseControl* c : GetControls()) out[std::to_string(index++)] = c->SerializeJSON();
    return out;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MobileControls, "MobileControls");
