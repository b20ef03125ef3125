#pragma once
// The benchmark's processor test: every physics step a batch of text work (the header lines
// and line breaks taken out of a built-in sequence text, five replacements run on a worker,
// the search patterns fetched), timed; it scores 100 less twice the mean batch time in
// milliseconds. At most a few workers run at once, and all are waited for before the test
// reports or goes away.

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "game/shell/benchmark/PerformanceTest.h"

namespace game {

class CPUTest : public PerformanceTest {
public:
    static constexpr size_t MaxWorkers = 4;

    // The text read in each batch.
    std::string s;
    int32_t count = 100;
    double time = 0;
    float t = 0.f;
    double absLeadTime = 0;
    double minLeadTime = 10000;
    double maxLeadTime = 0;
    bool isInit = false;
    float timer = 0.f;
    std::vector<double> results;

    // The sequence text the batches read: header lines and 60-letter lines, the same on every run.
    static const std::string& SequenceText();
    // The five replacements of a batch's worker; the length of what is left.
    static size_t Replace(std::string text);

    void Init() override;
    void EndTesting() override;
    void OnPhysicsStep() override;
    void OnDisable() override { JoinWorkers(); }
    void OnDestroy() override { JoinWorkers(); }

    template <class V>
    static void DescribeFields(V& v) {
        PerformanceTest::DescribeFields(v);
        v.Field("count", &CPUTest::count);
    }

private:
    std::vector<std::future<size_t>> workers;
    void JoinWorkers();
    void Batch();
};

}  // namespace game
