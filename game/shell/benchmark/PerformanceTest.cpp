/*
 * Ends a measurement, raising the flag before the listeners run so that they already see the test
 * as ended.
 */
#include "game/shell/benchmark/PerformanceTest.h"

namespace game {

void PerformanceTest::CallEndTestingEvent(float result, PerformanceTest* test) {
    IsEnd = true;
    EndTestingEvent.Invoke(result, test);
}

}  // namespace game
