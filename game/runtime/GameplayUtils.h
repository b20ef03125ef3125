#pragma once
// Pause and resume of play by the global time scale, and screenshots.
//
// Pausing has owners: whatever stops play (a panel, a dialog, an ad's lead-in) takes a pause
// token under its own name and later gives back that token only. Play runs again once no
// token is held, so closing one panel never starts play under another that is still open,
// and a resume from someone who never paused is ignored. Tokens belong to the current world.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameplayUtils {
public:
    // True exactly when the global time scale is 0.
    static bool OnPause();
    // Takes `owner`'s pause token (taking it again changes nothing). The first token taken
    // remembers the current scale when above 0; every take stops time and asks for a full
    // collection.
    static void PauseGame(std::string_view owner);
    // Gives back `owner`'s token; without one, nothing happens. When the last token goes, game
    // sound is unmuted and the scale remembered by the first pause comes back (1 at start).
    static void ResumeGame(std::string_view owner);
    // Whether `owner` holds a token; whether anybody does.
    static bool IsPausedBy(std::string_view owner);
    static bool AnyPause();
    // A scene starting afresh: every token is dropped, game sound unmuted and the remembered
    // scale restored (whoever held them belonged to the scene that went).
    static void ClearPauses();

    // Writes the screen to "<persistent data>/screen-<w>x<h>-<yyMMdd-hhmmss>.png" (sizes times
    // the factor; below 1 counts as 1) and logs where. A name already taken gets "-1", "-2"...
    // before ".png", so an earlier screenshot is never overwritten.
    static void PerformScreenshot();
    static void PerformScreenshot(int superSize);

    // "screen-<w>x<h>-<yyMMdd-hhmmss>.png"; the hour is on the 12-hour clock (01 to 12).
    static std::string ScreenshotFileName(int width, int height, const std::tm& localTime);

private:
    // The tokens held in the current world; a new world starts with none.
    static std::vector<std::string>& Tokens();

    static inline float _currentTimeScale = 1.f;
    static inline std::vector<std::string> tokens;
    static inline uint64_t tokensWorld = 0;
};

}  // namespace game
