#pragma once
// Pause and resume of play by the global time scale, and screenshots.

#include <ctime>
#include <string>

namespace game {

class GameplayUtils {
public:
    // True exactly when the global time scale is 0.
    static bool OnPause();
    // Remembers the current scale when above 0, stops time and asks for a full collection.
    static void PauseGame();
    // Unmutes game sound, then restores the scale remembered by the last pause (1 at start).
    static void ResumeGame();

    // Writes the screen to "<persistent data>/screen-<w>x<h>-<yyMMdd-hhmmss>.png" (sizes times
    // the factor; below 1 counts as 1) and logs where. A name already taken gets "-1", "-2"...
    // before ".png", so an earlier screenshot is never overwritten.
    static void PerformScreenshot();
    static void PerformScreenshot(int superSize);

    // "screen-<w>x<h>-<yyMMdd-hhmmss>.png"; the hour is on the 12-hour clock (01 to 12).
    static std::string ScreenshotFileName(int width, int height, const std::tm& localTime);

private:
    static inline float _currentTimeScale = 1.f;
};

}  // namespace game
