#pragma once
// An animation clip: a length, whether it loops, the events it raises at its own times, the
// motion of its root, and the pose of the body's bones over its time (each bone's local
// rotation at keyed times).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/HumanBone.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// Calls the method `function` on the animated object's components when the clip's time
// passes `time` (seconds from the clip's start).
struct AnimationEvent {
    float time = 0.f;
    std::string function;
};

// Root position (in the frame the character had at the clip's start) and turn about the
// vertical axis (degrees) at a clip time; joined linearly.
struct RootMotionKey {
    float time = 0.f;
    glm::vec3 position{0.f};
    float yaw = 0.f;
};

// Motion of the root over a stretch of clip time, in the character's frame at the start of
// that stretch.
struct RootMotionDelta {
    glm::vec3 position{0.f};
    float yaw = 0.f;
};

// A bone's local rotation at a clip time.
struct PoseKey {
    float time = 0.f;
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// The keyed rotations of one bone, joined by spherical interpolation; before the first key and
// after the last the nearest key holds, except that a looping clip joins its last key to its
// first across the end of the pass.
struct BoneCurve {
    HumanBone bone = HumanBone::Hips;
    std::vector<PoseKey> keys;  // by time, at least one
};

struct AnimationClip {
    std::string name;
    float length = 1.f;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;    // by time
    std::vector<RootMotionKey> rootMotion;  // by time; empty when the clip does not move its root
    std::vector<BoneCurve> pose;            // at most one curve per bone

    bool HasRootMotion() const { return rootMotion.size() > 1; }
    bool HasPose() const { return !pose.empty(); }

    // The time within one pass of a point of the unbounded timeline: a looping clip repeats,
    // a single one holds its ends.
    double PassTime(double t) const;
    // A curve's rotation at a time within one pass. Does not allocate.
    glm::quat SampleCurve(const BoneCurve& curve, double passTime) const;

    // Root motion between two times of an unbounded clip timeline (`from` <= `to`, seconds of
    // playing; a looping clip repeats, a single one holds its end). Does not allocate.
    RootMotionDelta SampleRootMotion(double from, double to) const;

    // Calls fn(event) for each event passed while the timeline runs from `from` to `to`:
    // times in (from, to], or [from, to] when `includeStart` (a state that just started).
    // A looping clip raises its events once per pass.
    template <class F>
    void ForEachEventIn(double from, double to, bool includeStart, F&& fn) const;
};

// Reads a clip from its content form:
//   { "length": 1.2, "loop": true,
//     "events": [ { "time": 0.4, "function": "Step" } ],
//     "rootMotion": { "velocity": [0, 0, 1.5], "turnSpeed": 0 } }      // constant motion, or
//     "rootMotion": { "keys": [ [0, 0, 0, 0, 0], [1.2, 0, 0, 1.8, 90] ] }, // [t, x, y, z, yaw]
//     "pose": { "LeftUpperLeg": [ [0, 30, 0, 0], [0.6, -30, 0, 0] ] } }    // [t, x, y, z] per bone
// A pose key is the bone's local rotation as Euler angles in degrees (applied z, then x, then
// y); bones go by their humanoid names. Bad parts are logged through `ctx` and keep their
// defaults; a bad curve or key is left out.
AnimationClip ReadAnimationClip(const Json& j, const std::string& name, LoadContext& ctx);

// ---------------------------------------------------------------------------------------

template <class F>
void AnimationClip::ForEachEventIn(double from, double to, bool includeStart, F&& fn) const {
    if (events.empty() || to < from) return;
    const double len = length;
    if (!loop) {
        from = std::min(from, len);
        to = std::min(to, len);
        for (const AnimationEvent& e : events)
            if ((e.time > from || (includeStart && e.time >= from)) && e.time <= to) fn(e);
        return;
    }
    // Passes of the loop touched by the window; a very long window (a huge time step) raises
    // each event at most a bounded number of times.
    // Counted in whole passes, since beyond 2^53 adding one pass no longer changes a double.
    const double lastPass = std::floor(to / len);
    const double span = lastPass - std::floor(from / len);
    const int passes = span >= 0 && span < 64 ? int(span) : 64;
    for (int k = passes; k >= 0; --k) {
        const double pass = lastPass - k;
        for (const AnimationEvent& e : events) {
            const double t = pass * len + e.time;
            if ((t > from || (includeStart && t >= from)) && t <= to) fn(e);
        }
    }
}

}  // namespace engine
