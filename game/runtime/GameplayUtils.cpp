/*
 * Stops and restarts play through the engine's global time scale and saves screenshots. Pausing
 * rests on shared statics: the held owner names, the serial of their world and the scale to bring
 * back. The token functions reach the names through one accessor, which first drops what a
 * previous world left. A screenshot goes from size and local time to a file name, then a free
 * path, then the capture.
 */
#include "game/runtime/GameplayUtils.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/World.h"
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
    // Cutting four characters relies on the name ending in ".png". The stem stays the original, so
    // repeated clashes give "-1", then "-2", not "-1-2".
    const std::string stem = path.substr(0, path.size() - 4);  // without ".png"
    for (int n = 1;; ++n) {
        path = stem + "-" + std::to_string(n) + ".png";
        if (!engine::Files::Exists(path)) return path;
    }
}

}  // namespace

bool GameplayUtils::OnPause() { return engine::Time::TimeScale() == 0.f; }

std::vector<std::string>& GameplayUtils::Tokens() {
    const engine::World* current = engine::World::CurrentOrNull();
    const uint64_t world = current ? current->Serial() : 0;
    // A changed serial also resets the remembered scale, so a value such as 0.5 from the old world
    // can't come back in the new one.
    if (tokensWorld != world) {
        tokens.clear();
        tokensWorld = world;
        _currentTimeScale = 1.f;
    }
    return tokens;
}

void GameplayUtils::PauseGame(std::string_view owner) {
    std::vector<std::string>& held = Tokens();
    // Stored only while nobody holds a token: with play at 0.5, a second pause leaves 0.5 in place
    // for the last resume.
    if (held.empty() && engine::Time::TimeScale() > 0.f) _currentTimeScale = engine::Time::TimeScale();
    if (!IsPausedBy(owner)) held.emplace_back(owner);
    engine::Time::SetTimeScale(0.f);
    engine::CollectGarbage();
}

void GameplayUtils::ResumeGame(std::string_view owner) {
    std::vector<std::string>& held = Tokens();
    const auto it = std::find(held.begin(), held.end(), owner);
    if (it == held.end()) return;
    held.erase(it);
    if (!held.empty()) return;
    SoundManager::instance().SetGameSoundMuted(false);
    engine::Time::SetTimeScale(_currentTimeScale);
}

bool GameplayUtils::IsPausedBy(std::string_view owner) {
    const std::vector<std::string>& held = Tokens();
    return std::find(held.begin(), held.end(), owner) != held.end();
}

bool GameplayUtils::AnyPause() { return !Tokens().empty(); }

void GameplayUtils::ClearPauses() {
    Tokens().clear();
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
    // Hours 0 and 12 both print as 12 and hour 13 as 01, so shots twelve hours apart can share a
    // name; FreePath then separates them.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday, hour12,
                  t.tm_min, t.tm_sec);
    return "screen-" + std::to_string(width) + "x" + std::to_string(height) + "-" + stamp + ".png";
}

}  // namespace game
