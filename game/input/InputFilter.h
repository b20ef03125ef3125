#pragma once
// Weighted smoothing of 2D samples (`InputFilter`) and 3D samples (`PositionFilter`): the
// newest sample weighs 1, each older one `weightCoef` times the next newer one, over the
// newest samplesNum - 1 samples (the oldest slot is kept but not weighed). A new filter holds
// zero samples, so its value rises gradually from zero.

#include <vector>

#include "engine/math/Vector.h"

namespace game {

template <class V>
class WeightedFilter {
public:
    // Fewer than 2 samples would weigh nothing at all: such a filter is made with 2 (logged).
    WeightedFilter(int samplesNum, float coef);

    void AddSample(const V& sample);
    const V& GetValue() const { return value; }
    const std::vector<V>& GetSamples() const { return samples; }
    // Every sample becomes `resetVal`; the value stays as it is until the next sample.
    void Reset(const V& resetVal);

    int NumSamples() const { return numSamples; }
    float WeightCoef() const { return weightCoef; }

private:
    V value{0.f};
    std::vector<V> samples;
    float weightCoef;
    int numSamples;
};

using InputFilter = WeightedFilter<engine::Vec2>;
using PositionFilter = WeightedFilter<engine::Vec3>;

extern template class WeightedFilter<engine::Vec2>;
extern template class WeightedFilter<engine::Vec3>;

}  // namespace game
