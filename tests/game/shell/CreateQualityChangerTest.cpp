// The device's memory classes it: low under 2500 MB, a 2 GB device at 2048 MB or less.

#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/LogCapture.h"
#include "game/shell/CreateQualityChanger.h"

namespace {

TEST(CreateQualityChanger, TheMemoryDecidesBothFlags) {
    struct Case {
        int memoryMB;
        bool low, twoGb;
        const char* line;
    };
    // The values sit on both sides of each limit: 2048 and 2049 for the 2 GB flag, 2499 and 2500
    // for the low one. Moving a limit by a single megabyte, or swapping "less" for "less or
    // equal", breaks a row.
    const Case cases[] = {
        {1024, true, true, "Device is low end"},
        {2048, true, true, "Device is low end"},
        {2049, true, false, "Device is high end"},
        {2499, true, false, "Device has less than 3GB of RAM."},
        {2500, false, false, "Device has 3GB or more than 3GB of RAM."},
        {8192, false, false, "Device has 3GB or more than 3GB of RAM."},
    };
    for (const Case& c : cases) {
        engine::Device().systemMemoryMB = c.memoryMB;
        engine::LogCapture log;
        game::CreateQualityChanger::CheckDeviceRam();
        EXPECT_EQ(game::CreateQualityChanger::lowDevice, c.low) << c.memoryMB;
        EXPECT_EQ(game::CreateQualityChanger::twoGbRam, c.twoGb) << c.memoryMB;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "RAM: " + std::to_string(c.memoryMB)));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.line)) << c.memoryMB;
    }
    // The flags are static and keep the last row's result. Restoring the device is not enough: the
    // check has to run again so that the flags match it for later tests.
    engine::Device() = engine::DeviceInfo{};
    game::CreateQualityChanger::CheckDeviceRam();
}

}  // namespace
