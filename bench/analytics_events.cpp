// Ten thousand analytics events written by the local stand-in (each built as a JSON line with
// its time stamp and parameters, then appended and flushed) beside the same ten thousand lines
// appended and flushed by a bare file stream: what building and checking each event costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/services/LocalAnalytics.h"

namespace {

constexpr int kEvents = 10000;

// The list is built on the first call and shared by later ones. In the timed loop it is one arm of
// a conditional whose other arm is a temporary, so each odd event also pays for a copy of these
// six parameters.
const std::vector<engine::AnalyticsParameter>& Impression() {
    static const std::vector<engine::AnalyticsParameter> p = {{"ad_platform", std::string("AppLovin")},
                                                              {"ad_source", std::string("Local network")},
                                                              {"ad_unit_name", std::string("inter-unit")},
                                                              {"ad_format", std::string("INTER")},
                                                              {"value", 0.0125},
                                                              {"currency", std::string("USD")}};
    return p;
}

// The lambda runs once, so both benchmarks write into one directory. mkdtemp fills in the X's in
// place, which is why the name is a writable array, and the result is copied into a string before
// that array goes. If no directory can be made, /tmp itself is used.
std::string Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/bench-analytics-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

void BM_AnalyticsEventsToTheLocalFile(benchmark::State& state) {
    engine::Files::SetPersistentDataPath(Folder());
    const std::string path = Folder() + "/" + engine::LocalAnalytics::FileName;
    for (auto _ : state) {
        state.PauseTiming();
        // The old file goes while the clock is stopped, so no pass appends to the lines of the one
        // before and the passes stay alike.
        std::remove(path.c_str());
        engine::LocalAnalytics analytics;
        state.ResumeTiming();
        // Even numbers log a plain event without parameters and odd ones an impression with six,
        // so a pass holds 5,000 of each.
        for (int i = 0; i < kEvents; ++i) analytics.LogEvent(i % 2 ? "ad_impression" : "Game_Play", i % 2 ? Impression() : std::vector<engine::AnalyticsParameter>{});
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AnalyticsEventsToTheLocalFile)->Unit(benchmark::kMillisecond);

void BM_TheSameLinesWrittenBare(benchmark::State& state) {
    const std::string path = Folder() + "/bare.jsonl";
    // The time stamp is fixed text here, so the bare loop formats nothing and pays only for the
    // stream.
    const std::string impression =
        R"({"time":"2026-12-28T04:40:00Z","event":"ad_impression","consent":false,"parameters":{"ad_platform":"AppLovin",)"
        R"("ad_source":"Local network","ad_unit_name":"inter-unit","ad_format":"INTER","value":0.0125,"currency":"USD"}})";
    const std::string plain = R"({"time":"2026-12-28T04:40:00Z","event":"Game_Play","consent":false,"parameters":{}})";
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(path.c_str());
        std::ofstream out(path, std::ios::app | std::ios::binary);
        state.ResumeTiming();
        for (int i = 0; i < kEvents; ++i) {
            out << (i % 2 ? impression : plain) << '\n';
            // A flush after each line hands it to the system at once; without it the stream would
            // gather many lines into one write and the comparison would no longer be line for
            // line.
            out.flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_TheSameLinesWrittenBare)->Unit(benchmark::kMillisecond);

}  // namespace
