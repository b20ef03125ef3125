/*
 * Declares the play-time reporter together with the names of its marks. Each mark is spread over
 * several parts that must agree: a SessionThreshold value, a switch, a static event, a line in
 * DescribeFields and a row in kSessionThresholdNames. The switches and the count belong to one
 * component, while Instance and the events are shared by all copies. The count begins in OnStart
 * and reads a switch only when its mark is reached, so a switch may still be changed until then.
 */
#pragma once
// Play time reported by the minute: from half a second after it starts it counts seconds of
// real time (pauses do not stop it) up to fifty minutes, and at 1, 2, 3, 4, 5, 10, 15, ... 50
// minutes, when that mark's switch is on, sends the mark's "Session_N_Minutes" event straight
// to the analytics manager and raises the mark's static event.

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class KelmSessionAnalyticsManager : public engine::Component {
public:
    // The values are positions in the list of marks, not minutes: Session_10_Minutes is 5 and
    // Session_50_Minutes is 13. Minutes come from the seconds in the counter's table, as in 600 /
    // 60 = 10.
    enum class SessionThreshold : int32_t {
        Session_1_Minutes = 0,
        Session_2_Minutes = 1,
        Session_3_Minutes = 2,
        Session_4_Minutes = 3,
        Session_5_Minutes = 4,
        Session_10_Minutes = 5,
        Session_15_Minutes = 6,
        Session_20_Minutes = 7,
        Session_25_Minutes = 8,
        Session_30_Minutes = 9,
        Session_35_Minutes = 10,
        Session_40_Minutes = 11,
        Session_45_Minutes = 12,
        Session_50_Minutes = 13,
    };

    // The copy created last. Counting does not depend on it: two live copies would each count and
    // each raise the shared events.
    static inline engine::Ref<KelmSessionAnalyticsManager> Instance;

    // The switches start off, and a mark with its switch off sends nothing, raises nothing and
    // leaves currentMinutes alone. With only for2minutes and for10minutes on, currentMinutes goes
    // 0, 2, 10.
    bool for1minutes = false;
    bool for2minutes = false;
    bool for3minutes = false;
    bool for4minutes = false;
    bool for5minutes = false;
    bool for10minutes = false;
    bool for15inutes = false;
    bool for20inutes = false;
    bool for25inutes = false;
    bool for30inutes = false;
    bool for35inutes = false;
    bool for40inutes = false;
    bool for45inutes = false;
    bool for50inutes = false;
    // The last mark passed, in minutes.
    int32_t currentMinutes = 0;

    // Raised at the matching mark; nothing in the game listens.
    static inline engine::Event<> on1minuteMethod, on2minuteMethod, on3minuteMethod, on4minuteMethod, on5minuteMethod,
        on10minuteMethod, on15minuteMethod, on20minuteMethod, on25minuteMethod, on30minuteMethod, on35minuteMethod,
        on40minuteMethod, on45minuteMethod, on50minuteMethod;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The named event, when the analytics manager exists and may send.
    static void SendAnalytics(std::string_view eventName);

    // The strings repeat the members' spelling, for15inutes and its like included. currentMinutes
    // is not described here, as the routine sets it to 0 half a second after the start.
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("for1minutes", &KelmSessionAnalyticsManager::for1minutes);
        v.Field("for2minutes", &KelmSessionAnalyticsManager::for2minutes);
        v.Field("for3minutes", &KelmSessionAnalyticsManager::for3minutes);
        v.Field("for4minutes", &KelmSessionAnalyticsManager::for4minutes);
        v.Field("for5minutes", &KelmSessionAnalyticsManager::for5minutes);
        v.Field("for10minutes", &KelmSessionAnalyticsManager::for10minutes);
        v.Field("for15inutes", &KelmSessionAnalyticsManager::for15inutes);
        v.Field("for20inutes", &KelmSessionAnalyticsManager::for20inutes);
        v.Field("for25inutes", &KelmSessionAnalyticsManager::for25inutes);
        v.Field("for30inutes", &KelmSessionAnalyticsManager::for30inutes);
        v.Field("for35inutes", &KelmSessionAnalyticsManager::for35inutes);
        v.Field("for40inutes", &KelmSessionAnalyticsManager::for40inutes);
        v.Field("for45inutes", &KelmSessionAnalyticsManager::for45inutes);
        v.Field("for50inutes", &KelmSessionAnalyticsManager::for50inutes);
    }

private:
    // Ends after the fifty-minute mark, or after the first half second when there is no analytics
    // manager.
    engine::Routine CountPlayTime();
};

// The text EnumName gives for a mark is sent as the event's name, so each value used in the
// counter's table needs its row here.
inline constexpr engine::EnumEntry<KelmSessionAnalyticsManager::SessionThreshold> kSessionThresholdNames[] = {
    {KelmSessionAnalyticsManager::SessionThreshold::Session_1_Minutes, "Session_1_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_2_Minutes, "Session_2_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_3_Minutes, "Session_3_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_4_Minutes, "Session_4_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_5_Minutes, "Session_5_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_10_Minutes, "Session_10_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_15_Minutes, "Session_15_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_20_Minutes, "Session_20_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_25_Minutes, "Session_25_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_30_Minutes, "Session_30_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_35_Minutes, "Session_35_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_40_Minutes, "Session_40_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_45_Minutes, "Session_45_Minutes"},
    {KelmSessionAnalyticsManager::SessionThreshold::Session_50_Minutes, "Session_50_Minutes"}};
// The argument is unnamed and not read: only its type matters, to pick this overload. The span
// points at a constant with static storage, so it stays valid for the whole run.
constexpr std::span<const engine::EnumEntry<KelmSessionAnalyticsManager::SessionThreshold>> EnumMembers(
    KelmSessionAnalyticsManager::SessionThreshold) {
    return kSessionThresholdNames;
}

}  // namespace game
