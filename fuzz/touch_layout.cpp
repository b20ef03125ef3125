// A touch-control layout (Config/MobileLayouts/<Layout>Layout) read by the touch-control host:
// the controls it made are written and read again and must write the same text; then two
// fingers press, drag, pinch and lift over the screen, and every control's output stays a
// number.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "game/input/touch/MobileControls.h"
#include "game/runtime/QarnoSerializier.h"

namespace {

constexpr const char* kFile = "Resources/Config/MobileLayouts/FPSLayout.json";

std::string LayoutText(const game::MobileControls& host) {
    return game::QarnoSerializier::JSONSerialize(host.Serialize());
}

void CheckOutputs(game::MobileControls& host) {
    for (game::BaseControl* control : host.GetControls()) {
        for (const std::string* key : {&control->InputKey0, &control->InputKey1}) {
            const float values[] = {host.GetAxis(*key), host.GetZoom(*key), host.GetRotation(*key),
                                    host.GetPan(*key).x, host.GetPan(*key).y};
            for (float v : values)
                if (!std::isfinite(v)) std::abort();
            (void)host.GetButton(*key);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    static engine::World& world = sandbox.NewWorld();
    static game::MobileControls& host =
        *world.CreateObject(game::MobileControls::ObjectName).AddComponent<game::MobileControls>();
    host.Deserialize({});
    sandbox.Write(kFile, fuzz::AsText(data, size));
    host.LoadLayout(game::MobileControls::Layout::FPS);

    const std::string written = LayoutText(host);
    sandbox.Write(kFile, written);
    host.LoadLayout(game::MobileControls::Layout::FPS);
    if (LayoutText(host) != written) std::abort();  // what the host writes it must read back

    engine::InputSystem& input = engine::InputSystem::Of(world);
    input.BeginTouch(0, {400, 300});
    world.Frame(1.f / 60.f);
    input.BeginTouch(1, {1500, 700});
    world.Frame(1.f / 60.f);
    CheckOutputs(host);
    input.MoveTouch(0, {520, 260});
    input.MoveTouch(1, {1300, 800});
    world.Frame(1.f / 60.f);
    CheckOutputs(host);
    input.MoveTouch(1, {1700, 600});
    world.Frame(1.f / 60.f);
    CheckOutputs(host);
    input.EndTouch(0);
    input.EndTouch(1);
    world.Frame(1.f / 60.f);
    world.Frame(1.f / 60.f);
    CheckOutputs(host);
    return 0;
}
