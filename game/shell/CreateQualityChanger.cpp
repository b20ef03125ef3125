/*
 * Sorts the device by memory into static flags, then makes the resolution scaler on a low device.
 * The check runs on creation, so the flags are set before the start routine waits and reads them.
 */
#include "game/shell/CreateQualityChanger.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::CreateQualityChanger, "CreateQualityChanger");

namespace game {

void CreateQualityChanger::ClassifyRam(int32_t memoryMB, bool& low, bool& twoGb) {
    engine::Log::Info("RAM: " + std::to_string(memoryMB));
    // 2500 MB clears both flags, 2300 sets only low, and 2048 sets both.
    if (memoryMB >= LowDeviceBelowMB) {
        low = false;
        twoGb = false;
        engine::Log::Info("Device has 3GB or more than 3GB of RAM.");
        return;
    }
    low = true;
    twoGb = memoryMB <= TwoGbRamUpToMB;
    engine::Log::Info(twoGb ? "Device is low end" : "Device is high end");
    engine::Log::Info("Device has less than 3GB of RAM.");
}

void CreateQualityChanger::CheckDeviceRam() { ClassifyRam(engine::Device().systemMemoryMB, lowDevice, twoGbRam); }

void CreateQualityChanger::OnStart() { StartRoutine(CreateScaler()); }

engine::Routine CreateQualityChanger::CreateScaler() {
    co_await engine::WaitSeconds{delay};
    // Read after the wait, so a check made in the meantime still counts.
    if (!lowDevice) co_return;
    if (const engine::SceneObject* scaler = prefab.Get()) engine::World::Current().Instantiate(*scaler);
}

}  // namespace game
