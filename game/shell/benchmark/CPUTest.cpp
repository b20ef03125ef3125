/*
 * Measures how long batches of regular-expression work take. Init clears the figures and arms the
 * test; each physics step then runs one timed batch, which strips the sequence text on the calling
 * thread and hands the replacements to asynchronous workers, until the time is used up. EndTesting
 * turns the mean batch time into a score and reports it.
 */
#include "game/shell/benchmark/CPUTest.h"

#include <chrono>
#include <cstdio>
#include <numeric>
#include <regex>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/shell/benchmark/Variants.h"

ENGINE_REGISTER_COMPONENT(game::CPUTest, "CPUTest");

namespace game {

const std::string& CPUTest::SequenceText() {
    static const std::string text = [] {
        std::string out;
        const char* headers[] = {">ONE Homo sapiens alu\n", ">TWO IUB ambiguity codes\n", ">THREE Homo sapiens frequency\n"};
        const char letters[] = "acgtacgtBDHKMNRSVWY";
        uint32_t seed = 42;
        for (const char* header : headers) {
            out += header;
            for (int line = 0; line < 8; ++line) {
                for (int i = 0; i < 60; ++i) {
                    seed = seed * 1664525u + 1013904223u;
                    out += letters[(seed >> 24) % (line % 4 == 3 ? 19u : 8u)];
                }
                out += '\n';
            }
        }
        return out;
    }();
    return text;
}

size_t CPUTest::Replace(std::string text) {
    static const std::pair<std::regex, const char*> replacements[] = {
        {std::regex("tHa[Nt]"), "<4>"},         {std::regex("aND|caN|Ha[DS]|WaS"), "<3>"}, {std::regex("a[NSt]|BY"), "<2>"},
        {std::regex("<[^>]*>"), "|"},           {std::regex("\\|[^|][^|]*\\|"), "-"}};
    // The order matters, as each pattern works on the previous result: "tHaN" becomes "<4>", which
    // the fourth pattern then turns into "|".
    for (const auto& [pattern, with] : replacements) text = std::regex_replace(text, pattern, with);
    return text.size();
}

void CPUTest::Init() {
    IsEnd = false;
    t = 0.f;
    absLeadTime = 0;
    time = 0;
    timer = DetectingTime;
    minLeadTime = 10000;
    maxLeadTime = 0;
    results.clear();
    isInit = true;
}

void CPUTest::Batch() {
    static const std::regex headersAndBreaks(">.*\n|\n");
    const auto start = std::chrono::steady_clock::now();
    // The fraction is cut off: the default count of 100 gives 27 rounds.
    const int repeats = int(float(count) * 0.27f);
    for (int i = 0; i < repeats; ++i) {
        s = SequenceText();
        const std::string sequence = std::regex_replace(s, headersAndBreaks, "");
        // Only a few workers at once: the oldest is waited for before another starts.
        if (workers.size() >= MaxWorkers) {
            workers.front().wait();
            workers.erase(workers.begin());
        }
        workers.push_back(std::async(std::launch::async, &CPUTest::Replace, sequence));
        (void)Variants::variantsCopy();
    }
    // Workers still running are not waited for here, so their remaining work can slow the next
    // batch instead.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    results.push_back(ms);
    if (results.size() == 1) absLeadTime = ms;
    maxLeadTime = std::max(maxLeadTime, ms);
    minLeadTime = std::min(minLeadTime, ms);
    absLeadTime = std::accumulate(results.begin(), results.end(), 0.0) / double(results.size());
}

void CPUTest::OnPhysicsStep() {
    if (!isInit) return;
    // The batch comes before the time check, so even a test with no time has one result to
    // average.
    Batch();
    timer -= engine::Time::DeltaTime();
    if (timer <= 0.f) EndTesting();
}

void CPUTest::EndTesting() {
    isInit = false;
    JoinWorkers();
    // A mean of 10 ms scores 80; above 50 ms the score is negative.
    const float score = float(100.0 - 2.0 * absLeadTime);
    char line[64];
    std::snprintf(line, sizeof line, "CPUTest: %.2f", double(score));
    engine::Log::Info(line);
    CallEndTestingEvent(score, this);
}

void CPUTest::JoinWorkers() {
    for (std::future<size_t>& w : workers)
        if (w.valid()) w.wait();
    workers.clear();
}

}  // namespace game
