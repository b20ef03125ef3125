/*
 * Counts real seconds in one routine and walks a fixed table of marks beside it. OnStart starts
 * the routine; at each mark whose switch is on it calls SendAnalytics, then updates
 * currentMinutes, then raises the mark's event. A new mark needs a row at the right place in the
 * table, along with its switch, name and event in the class.
 */
#include "game/services/analytics/KelmSessionAnalyticsManager.h"

#include <iterator>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/services/KelmAnalysisManager.h"

ENGINE_REGISTER_COMPONENT(game::KelmSessionAnalyticsManager, "KelmSessionAnalyticsManager");

namespace game {

namespace {

using M = KelmSessionAnalyticsManager;

struct Mark {
    int seconds;
    bool M::*on;
    M::SessionThreshold name;
    engine::Event<>* raised;
};

// Rows must stay in rising order of seconds, without repeats, since the counter compares only with
// the next row: one placed after a larger time would never match and would block the rows behind
// it. The last row's 3000 is also the loop's limit.
const Mark kMarks[] = {
    {60, &M::for1minutes, M::SessionThreshold::Session_1_Minutes, &M::on1minuteMethod},
    {120, &M::for2minutes, M::SessionThreshold::Session_2_Minutes, &M::on2minuteMethod},
    {180, &M::for3minutes, M::SessionThreshold::Session_3_Minutes, &M::on3minuteMethod},
    {240, &M::for4minutes, M::SessionThreshold::Session_4_Minutes, &M::on4minuteMethod},
    {300, &M::for5minutes, M::SessionThreshold::Session_5_Minutes, &M::on5minuteMethod},
    {600, &M::for10minutes, M::SessionThreshold::Session_10_Minutes, &M::on10minuteMethod},
    {900, &M::for15inutes, M::SessionThreshold::Session_15_Minutes, &M::on15minuteMethod},
    {1200, &M::for20inutes, M::SessionThreshold::Session_20_Minutes, &M::on20minuteMethod},
    {1500, &M::for25inutes, M::SessionThreshold::Session_25_Minutes, &M::on25minuteMethod},
    {1800, &M::for30inutes, M::SessionThreshold::Session_30_Minutes, &M::on30minuteMethod},
    {2100, &M::for35inutes, M::SessionThreshold::Session_35_Minutes, &M::on35minuteMethod},
    {2400, &M::for40inutes, M::SessionThreshold::Session_40_Minutes, &M::on40minuteMethod},
    {2700, &M::for45inutes, M::SessionThreshold::Session_45_Minutes, &M::on45minuteMethod},
    {3000, &M::for50inutes, M::SessionThreshold::Session_50_Minutes, &M::on50minuteMethod},
};

}  // namespace

void KelmSessionAnalyticsManager::OnCreate() { Instance.Reset(this); }

void KelmSessionAnalyticsManager::OnDestroy() {
    // Cleared only by its holder, so an older copy going away does not wipe out a newer one's
    // registration.
    if (Instance.Get() == this) Instance.Reset();
}

void KelmSessionAnalyticsManager::OnStart() { StartRoutine(CountPlayTime()); }

void KelmSessionAnalyticsManager::SendAnalytics(std::string_view eventName) {
    KelmAnalysisManager* analytics = KelmAnalysisManager::Instance.Get();
    if (analytics && analytics->sendAnalytics) analytics->CustomEvent(eventName);
}

engine::Routine KelmSessionAnalyticsManager::CountPlayTime() {
    co_await engine::WaitRealSeconds{0.5f};
    currentMinutes = 0;
    // With no analytics manager half a second after the start, this count ends here and its marks
    // raise no events either.
    if (!KelmAnalysisManager::instance()) co_return;
    const Mark* next = std::begin(kMarks);
    // Each second is counted against the clock of the start, so waits that end a frame late
    // do not add up over fifty minutes.
    const double start = engine::Time::RealtimeSinceStartup();
    for (int seconds = 1; seconds <= 3000; ++seconds) {
        // If second 60 ended 60.02 after the start, the wait for second 61 is 0.98.
        co_await engine::WaitRealSeconds{float(start + seconds - engine::Time::RealtimeSinceStartup())};
        if (seconds != next->seconds) continue;
        // The table moves on even when the switch is off, so a skipped mark does not hold up the
        // later ones.
        const Mark& mark = *next++;
        if (this->*mark.on) {
            SendAnalytics(engine::EnumName(mark.name));
            currentMinutes = mark.seconds / 60;
            // A listener may take this reporter away: the routine then ends with it.
            mark.raised->Invoke();
        }
        if (next == std::end(kMarks)) co_return;
    }
}

}  // namespace game
