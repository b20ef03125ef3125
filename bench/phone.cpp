// What the phone costs: taking it out, dialling the last of 50 cheat codes and putting it
// away, beside the bare look-up of the same code in the same 50 records.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/shell/GameManager.h"
#include "game/shell/phone/PhoneCallCheatsManager.h"

namespace {

// Builds a world with a game manager, a phone panel and a list of cheat records, then times two
// ways of finding a record by its code. Each benchmark constructs its own Phone before its loop,
// so set-up stays out of the timing. One drives the phone through the hub's toggle and the phone's
// own methods; the other scans the hub's list directly and leaves the phone untouched.
constexpr int kRecords = 50;
// Comes to "code49", the code of the last record pushed, so a scan from the front passes 49 others
// first.
const std::string kCode = "code" + std::to_string(kRecords - 1);

struct Phone {
    engine::World world;
    game::GameManager* hub = nullptr;
    game::PhoneCallCheatsManager* phone = nullptr;

    Phone() {
        engine::Log::SetQuiet(true);
        hub = world.CreateObject("GameManager").AddComponent<game::GameManager>();
        for (int i = 0; i < kRecords; ++i) {
            game::CheatsManager record;
            record.vehicleName = "Vehicle " + std::to_string(i);
            record.vehicleCode = "code" + std::to_string(i);
            hub->cheatManager.push_back(record);
        }
        engine::SceneObject& panel = world.CreateObject("Phone");
        // Switched off before the phone component is added, so the screens and fields below are
        // wired while the panel is inactive.
        panel.SetActive(false);
        hub->phoneCallPanel.Reset(&panel);
        phone = panel.AddComponent<game::PhoneCallCheatsManager>();
        const auto screen = [&](const char* name) {
            engine::SceneObject& o = world.CreateObject(name);
            o.GetTransform().SetParent(&panel.GetTransform(), false);
            return &o;
        };
        phone->MainScreen.Reset(screen("Main"));
        engine::SceneObject* dial = screen("Dial");
        phone->ButtonsScreen.Reset(dial);
        engine::SceneObject* calling = screen("Calling");
        phone->CallingScreen.Reset(calling);
        phone->ButtonInputField.Reset(dial->AddComponent<engine::InputField>());
        phone->callingText.Reset(calling->AddComponent<engine::Text>());
        world.Frame(0.02f);
    }
};

void BM_PhoneOutDialAndAway(benchmark::State& state) {
    Phone p;
    for (auto _ : state) {
        // Two toggles per iteration bring the phone back to where it began; an odd number would
        // make every other iteration start with it out.
        p.hub->PhoneCallToggle();
        // The whole code goes in with one call, not a call per character.
        p.phone->PressDigitButton(kCode);
        p.phone->CallButtonPerson();
        // Away before the call ends: the call's step goes with the phone.
        p.hub->PhoneCallToggle();
    }
    benchmark::DoNotOptimize(p.phone->vehicleType);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhoneOutDialAndAway)->Unit(benchmark::kMicrosecond);

void BM_BareCodeLookUp(benchmark::State& state) {
    Phone p;
    for (auto _ : state) {
        game::SpawnVehicleType found = game::SpawnVehicleType::none;
        const std::string& text = kCode;
        // The index of the match doubles as the enum value: "code49" gives SpawnVehicleType(49)
        // after 50 comparisons. Without a match, found stays none.
        for (size_t i = 0; i < p.hub->cheatManager.size(); ++i)
            if (p.hub->cheatManager[i].vehicleCode == text) {
                found = game::SpawnVehicleType(int32_t(i));
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareCodeLookUp)->Unit(benchmark::kMicrosecond);

}  // namespace
