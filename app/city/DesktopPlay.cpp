#include "DesktopPlay.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceEvents.h"
#include "game/camera/tools/CursorLocking.h"

namespace city {

using engine::KeyCode;
using engine::NamedAxis;

namespace {
constexpr float kMouseLookPerPixel = 0.0005f;
}  // namespace

std::vector<NamedAxis> DesktopControls(bool mouseHeld) {
    auto button = [](auto... args) { return engine::NamedAxes::KeyButton(args...); };
    std::vector<NamedAxis> out = engine::NamedAxes::DesktopPresets();
    const KeyCode left = mouseHeld ? KeyCode::Mouse0 : KeyCode::None;
    const KeyCode right = mouseHeld ? KeyCode::Mouse1 : KeyCode::None;
    // Firing aims as well, as the on-screen fire button does.
    for (NamedAxis a : {button("Fire", KeyCode::LeftControl, left), button("Aim", KeyCode::LeftAlt, right),
                        button("Aim", KeyCode::LeftControl, left),
                        button("Sprint", KeyCode::LeftShift), button("Fly", KeyCode::F), button("ShootRope", KeyCode::Q),
                        button("SuperKick", KeyCode::X), button("Action", KeyCode::E), button("Crouch", KeyCode::C),
                        button("TurnLeft", KeyCode::Q), button("TurnRight", KeyCode::E)})
        out.push_back(a);
    // The helicopter climbs on Space and sinks on C, eased as the sticks are.
    NamedAxis climb;
    climb.name = "Vertical_Heli";
    climb.positiveKey = KeyCode::Space;
    climb.negativeKey = KeyCode::C;
    climb.gravity = 3.f;
    climb.sensitivity = 3.f;
    climb.snap = true;
    out.push_back(climb);
    // The camera turns 8 radians for a whole unit of look: a quarter of a degree per pixel.
    for (NamedAxis& a : out)
        if (a.name == "Mouse X" || a.name == "Mouse Y") a.sensitivity = kMouseLookPerPixel;
    // A free cursor's buttons are the finger: they fire nothing.
    if (!mouseHeld) {
        auto isMouse = [](KeyCode k) { return k == KeyCode::Mouse0 || k == KeyCode::Mouse1 || k == KeyCode::Mouse2; };
        for (NamedAxis& a : out) {
            if (isMouse(a.positiveKey)) a.positiveKey = KeyCode::None;
            if (isMouse(a.altPositiveKey)) a.altPositiveKey = KeyCode::None;
        }
    }
    return out;
}

DesktopPlay::DesktopPlay(engine::World& world) : world_(world) {
    engine::InputSystem& input = engine::InputSystem::Of(world_);
    input.Axes().SetEntries(DesktopControls(false));
    input.Virtual().SetDeviceFallback(&input.Axes());
}

void DesktopPlay::Hold(bool held) {
    held_ = held;
    engine::InputSystem& input = engine::InputSystem::Of(world_);
    input.SetLockState(held ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
    input.SetCursorVisible(!held);
    // A held cursor rests at the crosshair.
    if (held) input.SetMousePosition({engine::Device().screenWidth / 2.f, engine::Device().screenHeight / 2.f});
    input.Axes().SetEntries(DesktopControls(held));
    game::CursorLocking::IsLocked = held;
    if (game::CursorLocking* locking = game::CursorLocking::Instance()) locking->LockCursor = held;
}

void DesktopPlay::AfterFrame() {
    engine::InputSystem& input = engine::InputSystem::Of(world_);
    // Something else (a panel, the debug camera) may have taken or freed the cursor.
    if (held_ != (input.LockState() == engine::CursorLockMode::Locked)) Hold(!held_);
    if (held_) {
        if (input.GetKeyDown(KeyCode::Escape)) Hold(false);
    } else if (input.GetMouseButtonDown(0) && !OverVisibleControl(input.MousePosition())) {
        Hold(true);
    }
}

// The 3D view is wherever no control shows: an invisible look pad over it still counts.
bool DesktopPlay::OverVisibleControl(engine::Vec2 screen) {
    engine::InterfaceEvents::Of(world_).HitTestAll(screen, hits_);
    for (const engine::PointerHit& hit : hits_) {
        if (hit.fromWorld || !hit.object) continue;
        const engine::Graphic* graphic = hit.object->GetComponent<engine::Graphic>();
        return !graphic || graphic->GetColor().a > 0.01f;
    }
    return false;
}

}  // namespace city
