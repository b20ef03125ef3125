/*
 * Turns clip JSON into AnimationClip values and answers time queries on them: how far the root
 * moved between two times, where a running time falls within a pass, and a bone's rotation at a
 * time. The reader settles the length first, because event times, pose times and generated root
 * keys depend on it. Keys are sorted by time as they are read, which the binary searches in the
 * samplers rely on. Bad entries are reported through the LoadContext and left out while the rest
 * of the clip loads. Root motion takes running times across passes, whereas SampleCurve expects a
 * time already inside one pass, such as PassTime returns.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Key values at a time inside [0, length], joined linearly.
RootMotionKey KeyAt(const std::vector<RootMotionKey>& keys, double t) {
    // `keys` must not be empty. Outside the keyed range the end key is held, and these two returns
    // also guarantee that the search below finds a key on both sides of t.
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const RootMotionKey& k) { return v < k.time; });
    const RootMotionKey& b = *it;
    const RootMotionKey& a = *(it - 1);
    const float span = b.time - a.time;
    const float f = span > 0 ? float((t - a.time) / span) : 1.f;
    // Yaw is joined as a plain number of degrees with no wrapping, so keys at 350 and 370 turn by
    // 20, and keys at 0 and 720 make two full turns.
    return {float(t), a.position + (b.position - a.position) * f, a.yaw + (b.yaw - a.yaw) * f};
}

glm::vec3 RotateYaw(const glm::vec3& v, float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * v;
}

// Appends the motion from a to b (clip times inside one pass) to `acc`.
void Accumulate(const std::vector<RootMotionKey>& keys, double a, double b, RootMotionDelta& acc) {
    const RootMotionKey ka = KeyAt(keys, a);
    const RootMotionKey kb = KeyAt(keys, b);
    // The keys are in the clip's start frame; take the step into the frame at a, then into the
    // accumulated frame.
    const glm::vec3 step = RotateYaw(kb.position - ka.position, -ka.yaw);
    // The step must be turned by the yaw gathered before it, so the yaw is added afterwards. If a
    // pass moves (0, 0, 1) and ends turned by 90 degrees, a second pass adds (1, 0, 0), giving (1,
    // 0, 1) and a yaw of 180.
    acc.position += RotateYaw(step, acc.yaw);
    acc.yaw += kb.yaw - ka.yaw;
}

}  // namespace

RootMotionDelta AnimationClip::SampleRootMotion(double from, double to) const {
    RootMotionDelta acc;
    if (!HasRootMotion() || to <= from) return acc;
    const double len = length;
    if (!loop) {
        from = std::clamp(from, 0.0, len);
        to = std::clamp(to, 0.0, len);
        if (to > from) Accumulate(rootMotion, from, to, acc);
        return acc;
    }
    // The span is cut at pass ends and each piece is accumulated in turn. With length 2, from 1.5
    // to 4.5 becomes 1.5 to 2, 0 to 2 and 0 to 0.5. floor also places a negative start correctly:
    // -0.5 is 1.5 in pass -1.
    double pass = std::floor(from / len);
    double t = from - pass * len;
    double remaining = to - from;
    // Whole passes beyond a bounded count add nothing new but time; a step that long is a
    // stall, not animation.
    for (int guard = 0; remaining > 1e-9 && guard < 64; ++guard) {
        const double end = std::min(len, t + remaining);
        Accumulate(rootMotion, t, end, acc);
        remaining -= end - t;
        t = 0;
    }
    return acc;
}

double AnimationClip::PassTime(double t) const {
    const double len = length;
    // Written as a negation so that NaN gives 0 too, along with zero and negative times.
    if (!(t > 0)) return 0;
    if (!loop) return std::min(t, len);
    const double pass = t - std::floor(t / len) * len;
    // Rounding can leave the remainder equal to the length, which belongs to the start of the next
    // pass.
    return pass < len ? pass : 0;
}

glm::quat AnimationClip::SampleCurve(const BoneCurve& curve, double t) const {
    const std::vector<PoseKey>& keys = curve.keys;
    if (keys.empty()) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const PoseKey& first = keys.front();
    const PoseKey& last = keys.back();
    auto join = [](const PoseKey& a, const PoseKey& b, double from, double span, double at) {
        const float f = span > 0 ? float(std::clamp((at - from) / span, 0.0, 1.0)) : 1.f;
        return glm::slerp(a.rotation, b.rotation, f);
    };
    if (t < first.time || t > last.time) {
        if (!loop) return t < first.time ? first.rotation : last.rotation;
        // Across the end of the pass, from the last key to the first one of the next pass.
        const double span = double(length) - last.time + first.time;
        // Both sides of the seam measure from the last key. With length 2 and keys at 0.5 and 1.5
        // the span is 1: time 1.75 is 0.25 along it, and time 0.25 in the next pass is 0.75 along
        // it.
        const double at = t > last.time ? t - last.time : t + double(length) - last.time;
        return join(last, first, 0.0, span, at);
    }
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const PoseKey& k) { return v < k.time; });
    // Reached when t is exactly the last key's time, where no later key exists to join to.
    if (it == keys.end()) return last.rotation;
    const PoseKey& b = *it;
    const PoseKey& a = *(it - 1);
    return join(a, b, a.time, double(b.time) - a.time, t);
}

namespace {

bool ReadNumber(const Json& j, const char* key, float& out, LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    LoadContext::Scope s(ctx, key);
    return ReadField(*it, out, ctx);
}

// A key of N numbers in float range.
template <size_t N>
bool ReadKey(const Json& key, float (&v)[N]) {
    if (!key.is_array() || key.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        const std::optional<float> f = key[i].is_number() ? FloatWithinRange(key[i].get<double>()) : std::nullopt;
        if (!f) return false;
        v[i] = *f;
    }
    return true;
}

void ReadRootMotion(const Json& j, AnimationClip& clip, LoadContext& ctx) {
    LoadContext::Scope s(ctx, "rootMotion");
    if (!j.is_object()) {
        ctx.Error("expected an object, found " + JsonKindName(j));
        return;
    }
    // Explicit keys take precedence: once "keys" is present, even malformed, velocity and turn
    // speed are not read.
    if (auto keys = j.find("keys"); keys != j.end()) {
        LoadContext::Scope k(ctx, "keys");
        if (!keys->is_array()) {
            ctx.Error("expected an array of [time, x, y, z, yaw] keys");
            return;
        }
        for (const Json& key : *keys) {
            float v[5];
            if (!ReadKey(key, v)) {
                ctx.Error("a key must be [time, x, y, z, yaw] in float range, found " + JsonExcerpt(key));
                continue;
            }
            clip.rootMotion.push_back({v[0], {v[1], v[2], v[3]}, v[4]});
        }
        std::stable_sort(clip.rootMotion.begin(), clip.rootMotion.end(),
                         [](const RootMotionKey& a, const RootMotionKey& b) { return a.time < b.time; });
        return;
    }
    glm::vec3 velocity{0.f};
    float turnSpeed = 0.f;
    if (auto v = j.find("velocity"); v != j.end()) {
        LoadContext::Scope vs(ctx, "velocity");
        ReadField(*v, velocity, ctx);
    }
    ReadNumber(j, "turnSpeed", turnSpeed, ctx);
    // A velocity in the character's own frame while it turns traces an arc; keys along it.
    const int segments = turnSpeed == 0.f ? 1 : 32;
    glm::vec3 p(0.f);
    clip.rootMotion.push_back({0.f, p, 0.f});
    for (int i = 1; i <= segments; ++i) {
        const float t0 = clip.length * float(i - 1) / float(segments);
        const float t1 = clip.length * float(i) / float(segments);
        // Each segment moves along the heading at its middle, which keeps the chords close to the
        // arc. Turning 90 degrees a second over one second, the first of 32 segments heads 1.40625
        // degrees. Without a turn, one straight segment is exact.
        const float midYaw = turnSpeed * 0.5f * (t0 + t1);
        p += RotateYaw(velocity, midYaw) * (t1 - t0);
        clip.rootMotion.push_back({t1, p, turnSpeed * t1});
    }
}

// "pose": { "<bone>": [ [t, x, y, z], ... ], ... }
void ReadPose(const Json& j, AnimationClip& clip, LoadContext& ctx) {
    LoadContext::Scope s(ctx, "pose");
    if (!j.is_object()) {
        ctx.Error("expected an object of curves by bone, found " + JsonKindName(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Scope b(ctx, it.key());
        const std::optional<HumanBone> bone = EnumParse<HumanBone>(it.key());
        if (!bone) {
            ctx.Error("no bone \"" + it.key() + "\"; its curve is left out");
            continue;
        }
        if (std::any_of(clip.pose.begin(), clip.pose.end(), [&](const BoneCurve& c) { return c.bone == *bone; })) {
            ctx.Error("a second curve for the bone; it is left out");
            continue;
        }
        if (!it->is_array()) {
            ctx.Error("expected an array of [time, x, y, z] keys, found " + JsonKindName(*it));
            continue;
        }
        BoneCurve curve;
        curve.bone = *bone;
        for (const Json& key : *it) {
            float v[4];
            if (!ReadKey(key, v)) {
                ctx.Error("a pose key must be [time, x, y, z] in float range, found " + JsonExcerpt(key));
                continue;
            }
            // SampleCurve's span across the seam needs the last key within the length. In a clip
            // of length 1, a key at 1.4 is moved to 1; left alone, with a first key at 0, it would
            // make that span -0.4.
            const float time = std::clamp(v[0], 0.f, clip.length);
            curve.keys.push_back({time, QuatFromEulerDegrees({v[1], v[2], v[3]})});
        }
        // An empty curve would sample as the identity rotation, so it is not stored.
        if (curve.keys.empty()) {
            ctx.Error("a curve needs at least one key; it is left out");
            continue;
        }
        std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
        clip.pose.push_back(std::move(curve));
    }
}

}  // namespace

AnimationClip ReadAnimationClip(const Json& j, const std::string& name, LoadContext& ctx) {
    AnimationClip clip;
    clip.name = name;
    LoadContext::Scope s(ctx, name);
    if (!j.is_object()) {
        ctx.Error("a clip must be an object, found " + JsonKindName(j));
        return clip;
    }
    // Read into a copy so that a rejected length leaves the clip's default in place.
    float length = clip.length;
    if (ReadNumber(j, "length", length, ctx)) {
        if (length > 0 && std::isfinite(length)) clip.length = length;
        else ctx.Error("a clip's length must be above 0");
    }
    if (auto it = j.find("loop"); it != j.end()) {
        LoadContext::Scope ls(ctx, "loop");
        ReadField(*it, clip.loop, ctx);
    }
    if (auto it = j.find("events"); it != j.end()) {
        LoadContext::Scope es(ctx, "events");
        if (!it->is_array()) {
            ctx.Error("expected an array, found " + JsonKindName(*it));
        } else {
            for (const Json& e : *it) {
                AnimationEvent ev;
                // The order of these tests matters: the object check comes before any lookup, and
                // "function" is known to exist before it is indexed. A missing "time" falls back
                // to null, which fails the number test.
                if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                    !e.value("time", Json()).is_number()) {
                    ctx.Error("an event needs a number \"time\" and a string \"function\", found " + JsonExcerpt(e));
                    continue;
                }
                // Clamped as a double before narrowing, so a huge time becomes the clip's length
                // instead of overflowing a float.
                ev.time = float(std::clamp(e["time"].get<double>(), 0.0, double(clip.length)));
                ev.function = e["function"].get<std::string>();
                clip.events.push_back(std::move(ev));
            }
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
    }
    if (auto it = j.find("rootMotion"); it != j.end()) ReadRootMotion(*it, clip, ctx);
    if (auto it = j.find("pose"); it != j.end()) ReadPose(*it, clip, ctx);
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"length", "loop", "events", "rootMotion", "pose"};
        // An unknown entry is reported but does not reject the clip. A newly supported entry must
        // be added to this list too.
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            ctx.Error("unknown clip entry \"" + it.key() + "\"");
    }
    return clip;
}

}  // namespace engine
