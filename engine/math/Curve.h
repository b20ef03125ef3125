#pragma once

// A float animation curve: keyframes joined by cubic Hermite segments.
// Outside its keys the curve holds the first or last value.

#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit time) arriving at and leaving the key. An
    // infinite slope on either side of a segment makes it a step that holds
    // the earlier key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
    Curve() = default;
    // Keys are sorted by time; of keys sharing a time only the first is kept,
    // and keys with a non-finite time are dropped.
    explicit Curve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Flat value between t0 and t1.
    static Curve Constant(float t0, float t1, float value);
    // Smooth start and stop from (t0, v0) to (t1, v1): flat tangents at both ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Value at time t; 0 for an empty curve. Does not allocate.
    float Evaluate(float t) const;

    // Inserts a key in time order. Returns its index, or -1 (nothing added)
    // when a key already sits at that time or the time is not finite.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Removes the key at index; out-of-range indices are ignored.
    void RemoveKey(std::size_t index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
