/*
 * Walks a table of waits and sends one named event after each, in a routine that OnStart starts
 * and that ends with the table.
 */
#include "game/services/analytics/SessionEvent.h"

#include "engine/core/ComponentType.h"
#include "game/services/AdsManager.h"

ENGINE_REGISTER_COMPONENT(game::SessionEvent, "SessionEvent");

namespace game {

namespace {

struct Due {
    float afterSeconds;
    const char* name;
};

// Each wait counts from the previous report, not from the start: 120 + 180 = 300 seconds gives the
// five-minute event, and the eleven waits add up to 3000.
constexpr Due kReports[] = {
    {120.f, "Session_2_Minutes"},  {180.f, "Session_5_Minutes"},  {300.f, "Session_10_Minutes"}, {300.f, "Session_15_Minutes"},
    {300.f, "Session_20_Minutes"}, {300.f, "Session_25_Minutes"}, {300.f, "Session_30_Minutes"}, {300.f, "Session_35_Minutes"},
    {300.f, "Session_40_Minutes"}, {300.f, "Session_45_Minutes"}, {300.f, "Session_50_Minutes"},
};

}  // namespace

void SessionEvent::OnStart() { StartRoutine(Report()); }

engine::Routine SessionEvent::Report() {
    for (const auto& report : kReports) {
        co_await engine::WaitRealSeconds{report.afterSeconds};
        AdsManager::LogEvent(report.name);
    }
}

}  // namespace game
