/*
 * Keeps a fixed-length history, newest sample first, and recomputes the weighted mean whenever a
 * sample is added. The members are defined outside the header, so only the two vector types
 * instantiated at the end can be used.
 */
#include "game/input/InputFilter.h"

#include <string>

#include "engine/platform/Log.h"

namespace game {

template <class V>
WeightedFilter<V>::WeightedFilter(int samplesNum, float coef) : weightCoef(coef), numSamples(samplesNum) {
    if (numSamples < 2) {
        engine::Log::Warning("Input filter of " + std::to_string(samplesNum) +
                             " samples has nothing to weigh; made with 2");
        numSamples = 2;
    }
    samples.assign(size_t(numSamples), V(0.f));
}

template <class V>
void WeightedFilter<V>::AddSample(const V& sample) {
    // Shifts from the oldest end, so no sample is overwritten before it has been copied.
    for (int i = numSamples - 1; i > 0; --i) samples[size_t(i)] = samples[size_t(i - 1)];
    samples[0] = sample;

    V sum(0.f);
    float weightSum = 0;
    float weight = 1;
    // With 4 slots and a coefficient of 0.5 the weights are 1, 0.5 and 0.25; samples 4, 2, 0 give
    // 5 / 1.75, about 2.86.
    for (int i = 0; i <= numSamples - 2; ++i) {
        sum += samples[size_t(i)] * weight;
        weightSum += weight;
        weight *= weightCoef;
    }
    // Only a negative coefficient can cancel the weights out; the newest sample then stands.
    value = weightSum != 0 ? sum / weightSum : samples[0];
}

template <class V>
void WeightedFilter<V>::Reset(const V& resetVal) {
    for (V& s : samples) s = resetVal;
}

template class WeightedFilter<engine::Vec2>;
template class WeightedFilter<engine::Vec3>;

}  // namespace game
