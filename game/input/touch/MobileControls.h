#pragma once
// The touch-control host on the camera root's "MobileControls" object: it tracks two screen
// touches every frame and runs the touch controls on its object (stick, camera look panel,
// button, pinch zoom, twist rotation, pan), which the secondary input presets ask for by name
// through InputWrapper. Controls are visited in component order.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/input/touch/BaseControl.h"
#include "game/input/touch/SimTouch.h"

namespace game {

class MobileControls : public engine::Component {
public:
    static constexpr const char* ObjectName = "MobileControls";
    static constexpr const char* LayoutFolder = "Config/MobileLayouts/";

    enum class Layout : int32_t { Empty = 0, FPS = 1, Orbit = 2, RPG = 3, RTS = 4, ThirdPerson = 5 };
    enum class ControlPriority : int32_t { Pan = 0, ZoomRotate = 1 };

    std::unique_ptr<TouchProcessor> touchProcessor;
    bool isPanning = false;
    ControlPriority controlPriority = ControlPriority::Pan;
    int LeftPanelIndex = 0, RightPanelIndex = 0;

    // The registered host; else the first one under the camera root, or a new one on a new
    // "MobileControls" object there.
    static MobileControls& Instance();
    static MobileControls* Registered() { return instance.Live(); }

    void OnCreate() override;
    void OnFrame() override;
    // Runs once, while no host is registered: registers, makes the two tracked touches and
    // initialises every control.
    void Init();

    bool GetButton(const std::string& key) const;
    bool GetButtonDown(const std::string& key) const;
    bool GetButtonUp(const std::string& key) const;
    float GetAxis(const std::string& key) const;
    float GetZoom(const std::string& key) const;
    float GetRotation(const std::string& key) const;
    // Reports a pan only once its control has seen four operations; sets isPanning then, and
    // clears it otherwise.
    engine::Vec2 GetPan(const std::string& key);

    // Every control on the host's object, in component order: the caller's own list, which
    // nothing the host does changes.
    std::vector<BaseControl*> GetControls() const;
    bool TryGetControl(const std::string& key, BaseControl*& control) const;

    // Reads "Config/MobileLayouts/<Layout>Layout" and rebuilds the controls from it.
    void LoadLayout(Layout layout);
    // Replaces every control with those of the layout map (members "0", "1", ... each a
    // control's values; a "Type" of no control kind is skipped).
    void Deserialize(const std::map<std::string, ControlValues>& layout);
    std::map<std::string, ControlValues> Serialize() const;

private:
    // The first control of kind T (any kind for BaseControl) with `key` as a key, found by
    // walking the object's components in place.
    template <class T>
    T* FindControl(const std::string& key) const;

    static engine::Ref<MobileControls> instance;
    std::vector<engine::Ref<BaseControl>> frameVisit_;  // the frame step's walk, kept for its room
};

inline constexpr engine::EnumEntry<MobileControls::Layout> kMobileLayoutNames[] = {
    {MobileControls::Layout::Empty, "Empty"}, {MobileControls::Layout::FPS, "FPS"},
    {MobileControls::Layout::Orbit, "Orbit"}, {MobileControls::Layout::RPG, "RPG"},
    {MobileControls::Layout::RTS, "RTS"},     {MobileControls::Layout::ThirdPerson, "ThirdPerson"}};
constexpr std::span<const engine::EnumEntry<MobileControls::Layout>> EnumMembers(MobileControls::Layout) {
    return kMobileLayoutNames;
}

}  // namespace game
