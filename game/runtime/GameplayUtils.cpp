#include "game/runtime/GameplayUtils.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Memory.h"
#include "engine/platform/ScreenCapture.h"
#include "game/runtime/sound/SoundManager.h"

namespace game {

namespace {

// The path itself when free, otherwise the first free "<stem>-<n>.png".
std::string FreePath(const std::string& folder, const std::string& fileName) {
    std::string path = folder + "/" + fileName;
    if (!engine::Files::Exists(path)) return path;
    const std::string stem = path.substr(0, path.size() - 4);  // without ".png"
    for (int n = 1;; ++n) {
        path = stem + "-" + std::to_string(n) + ".png";
        if (!engine::Files::Exists(path)) return path;
    }
}

}  // namespace

bool GameplayUtils::OnPause() { return engine::Time::TimeScale() == 0.f; }

void GameplayUtils::PauseGame() {
    if (engine::Time::TimeScale() > 0.f) _currentTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.f);
    engine::CollectGarbage();
}

void GameplayUtils::ResumeGame() {
    SoundManager::instance().SetGameSoundMuted(false);
    engine::Time::SetTimeScale(_currentTimeScale);
}

void GameplayUtils::PerformScreenshot() { PerformScreenshot(0); }

void GameplayUtils::PerformScreenshot(int superSize) {
    const int factor = superSize < 1 ? 1 : superSize;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = ScreenshotFileName(engine::Device().screenWidth * factor,
                                                engine::Device().screenHeight * factor, local);
    const std::string path = FreePath(engine::Files::PersistentDataPath(), name);
    engine::CaptureScreen(path, factor);
    engine::Log::Info("Screenshot saved to location: " + path);
}

std::string GameplayUtils::ScreenshotFileName(int width, int height, const std::tm& t) {
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday, hour12,
                  t.tm_min, t.tm_sec);
    return "screen-" + std::to_string(width) + "x" + std::to_string(height) + "-" + stamp + ".png";
}

}  // namespace game
