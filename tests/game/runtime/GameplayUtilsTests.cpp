/*
 * Checks pausing by named tokens and the naming of screenshots. Pausing works through global
 * state: the first token stops the time scale, and the last one given back restores the scale and
 * unmutes game sound, so the tests interleave several owners and read the scale and mute flag
 * after each move. The screenshot tests set a fake screen size on the global device, take real
 * shots into the test's data directory, and then judge them by file name, PNG header and log line.
 * ScreenshotFileName is also tested alone with fixed times, since the live tests can only check
 * the shape of the time stamp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/sound/SoundManager.h"
#include "support/TestWorld.h"

using namespace engine;
using game::GameplayUtils;

namespace {

class GameplayUtilsTest : public testing_support::WorldTest {
protected:
    // Device() is global, so the screen sizes set by the screenshot tests would leak into later
    // tests without this reset.
    void TearDown() override {
        Device() = DeviceInfo{};
        WorldTest::TearDown();
    }
    std::vector<std::string> Screenshots() {
        std::vector<std::string> names;
        for (const std::string& name : Files::ListFiles(dataDir))
            if (name.rfind("screen-", 0) == 0) names.push_back(name);
        return names;
    }
};

// "screen-<size>-dddddd-dddddd.png", optionally with "-<n>" before ".png".
bool IsScreenshotName(const std::string& name, const std::string& size) {
    const std::string head = "screen-" + size + "-";
    // The 17 is the 13-character stamp plus the 4 characters of ".png"; checking it first keeps
    // the substr calls below in range.
    if (name.rfind(head, 0) != 0 || name.size() < head.size() + 17) return false;
    const std::string stamp = name.substr(head.size(), 13);
    // In a stamp such as "250102-010509" index 6 is the dash, and the other twelve characters must
    // be digits.
    for (size_t i = 0; i < stamp.size(); ++i)
        if (i == 6 ? stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    std::string rest = name.substr(head.size() + 13);
    if (rest.size() < 4 || rest.substr(rest.size() - 4) != ".png") return false;
    // With ".png" cut off, what is left is empty or a suffix such as "-2"; a lone "-" is refused.
    rest.resize(rest.size() - 4);
    if (rest.empty()) return true;
    if (rest[0] != '-' || rest.size() < 2) return false;
    for (size_t i = 1; i < rest.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    return true;
}

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
    // The buffer starts zeroed, so a file that can't be opened gives a size of 0x0 and fails the
    // comparison.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers big-endian. Width is at byte 16 and height at byte 20, after the
    // 8-byte signature and the length and type of the first chunk.
    auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}

TEST_F(GameplayUtilsTest, PauseRemembersTheFirstScaleAndResumeRestoresIt) {
    // A scale other than 1 shows that resuming restores the remembered value and doesn't just set
    // normal speed.
    Time::SetTimeScale(0.5f);
    GameplayUtils::PauseGame("Panel");
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_EQ(Time::TimeScale(), 0.f);
    GameplayUtils::PauseGame("Panel");
    GameplayUtils::ResumeGame("Panel");
    EXPECT_FALSE(GameplayUtils::OnPause()) << "a token taken twice is still one token";
    EXPECT_EQ(Time::TimeScale(), 0.5f) << "the second pause must not remember 0";
}

TEST_F(GameplayUtilsTest, PlayRunsOnlyOnceEveryOwnerHasGivenBackItsOwnToken) {
    // Each step: who pauses (+) or resumes (-), and whether play is stopped after it.
    struct Step {
        char op;
        const char* owner;
        bool paused;
    };
    // The steps run in order on the same token set, so each expected value depends on all the rows
    // before it. PausePanel's token outlives the dialog's, and Popup's then outlives PausePanel's.
    const Step steps[] = {
        {'+', "PausePanel", true},  {'+', "Dialog", true},      {'-', "Dialog", true},
        {'-', "Popup", true},  // never paused: ignored
        {'-', "Dialog", true},      // already given back: ignored
        {'+', "Popup", true},       {'-', "PausePanel", true},  {'-', "Popup", false},
        {'-', "Popup", false},
    };
    for (const Step& s : steps) {
        if (s.op == '+') GameplayUtils::PauseGame(s.owner);
        else GameplayUtils::ResumeGame(s.owner);
        EXPECT_EQ(GameplayUtils::OnPause(), s.paused) << s.op << s.owner;
        EXPECT_EQ(GameplayUtils::AnyPause(), s.paused) << s.op << s.owner;
    }
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(GameplayUtilsTest, AReleaseWithoutATokenLeavesTheScaleAlone) {
    Time::SetTimeScale(0.25f);
    GameplayUtils::ResumeGame("Nobody");
    EXPECT_EQ(Time::TimeScale(), 0.25f);
}

TEST_F(GameplayUtilsTest, ClearingDropsEveryTokenAndANewWorldStartsWithNone) {
    Time::SetTimeScale(0.5f);
    GameplayUtils::PauseGame("PausePanel");
    GameplayUtils::PauseGame("Dialog");
    GameplayUtils::ClearPauses();
    EXPECT_FALSE(GameplayUtils::AnyPause());
    EXPECT_EQ(Time::TimeScale(), 0.5f);

    // The token is still held when the world goes. The old world is destroyed before the new one
    // is built; a plain assignment would have both alive for a moment.
    GameplayUtils::PauseGame("PausePanel");
    world.reset();
    world = std::make_unique<World>();
    EXPECT_FALSE(GameplayUtils::IsPausedBy("PausePanel"));
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(GameplayUtilsTest, ResumeUnmutesGameSoundAndReappliesTheSoundValue) {
    game::SoundManager& sound = game::SoundManager::instance();
    std::vector<float> heard;
    auto handle = sound.GameSoundChanged.Add([&](float v) { heard.push_back(v); });
    sound.SetGameSoundMuted(true);
    GameplayUtils::PauseGame("Panel");
    GameplayUtils::PauseGame("Dialog");
    GameplayUtils::ResumeGame("Panel");
    EXPECT_TRUE(sound.GameSoundMuted()) << "still paused by the dialog";
    GameplayUtils::ResumeGame("Dialog");
    // The listener refers to the local vector, so it has to be removed before the test ends.
    sound.GameSoundChanged.Remove(handle);
    EXPECT_FALSE(sound.GameSoundMuted());
    // Exactly two values: 0 from muting and the sound value from the last resume. Neither the
    // pauses nor the first resume announce anything.
    EXPECT_EQ(heard, (std::vector<float>{0.f, sound.GetSoundValue()}));
}

TEST_F(GameplayUtilsTest, ScreenshotIsNamedBySizeAndTimeAndLogged) {
    struct Case {
        int width, height, superSize;
        const char* size;
        uint32_t pngWidth, pngHeight;
    };
    for (Case c : {Case{1920, 1080, 0, "1920x1080", 1920, 1080}, Case{64, 32, 2, "128x64", 128, 64}}) {
        // Shots of the previous case are deleted so that exactly one name can be expected below.
        for (const std::string& name : Screenshots()) std::filesystem::remove(dataDir + "/" + name);
        Device().screenWidth = c.width;
        Device().screenHeight = c.height;
        LogCapture log;
        // A superSize of 0 in the table stands for the call without an argument; 2 doubles 64x32
        // to 128x64.
        if (c.superSize == 0) GameplayUtils::PerformScreenshot();
        else GameplayUtils::PerformScreenshot(c.superSize);
        const auto names = Screenshots();
        ASSERT_EQ(names.size(), 1u) << c.size;
        EXPECT_TRUE(IsScreenshotName(names[0], c.size)) << names[0];
        // The 18 is a dash, the 13-character stamp and ".png", so a name with a "-<n>" suffix
        // would be too long here.
        EXPECT_EQ(names[0].size(), std::string("screen-").size() + std::string(c.size).size() + 18) << names[0];
        const std::string path = Files::PersistentDataPath() + "/" + names[0];
        EXPECT_EQ(PngSize(path), std::make_pair(c.pngWidth, c.pngHeight));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot saved to location: " + path));
    }
}

TEST_F(GameplayUtilsTest, ScreenshotNeverOverwritesAnEarlierOne) {
    Device().screenWidth = 16;
    Device().screenHeight = 8;
    // Shots taken within one second share a stamp, so only the suffix can keep them apart. If the
    // second changes in between, the names still pass the check below.
    for (int i = 0; i < 3; ++i) GameplayUtils::PerformScreenshot();
    const auto names = Screenshots();
    EXPECT_EQ(names.size(), 3u);
    for (const std::string& name : names)
        EXPECT_TRUE(IsScreenshotName(name, "16x8")) << name;
}

TEST(ScreenshotFileName, UsesTwoDigitFieldsAndTheTwelveHourClock) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* expected;
    };
    // Hour 13 becomes 01, midnight becomes 12, noon stays 12 and 9 gets a leading zero.
    for (Case c : {Case{2025, 1, 2, 13, 5, 9, "screen-1920x1080-250102-010509.png"},
                   Case{2024, 12, 31, 0, 30, 0, "screen-1920x1080-241231-123000.png"},
                   Case{2030, 7, 14, 12, 0, 59, "screen-1920x1080-300714-120059.png"},
                   Case{2009, 10, 1, 9, 59, 1, "screen-1920x1080-091001-095901.png"}}) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so January 2025 is stored as 125 and
        // 0.
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(GameplayUtils::ScreenshotFileName(1920, 1080, t), c.expected);
    }
}

}  // namespace
