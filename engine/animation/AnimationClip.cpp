#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Key values at a time inside [0, length], joined linearly.
RootMotionKey KeyAt(const std::vector<RootMotionKey>& keys, double t) {
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const RootMotionKey& k) { return v < k.time; });
    const RootMotionKey& b = *it;
    const RootMotionKey& a = *(it - 1);
    const float span = b.time - a.time;
    const float f = span > 0 ? float((t - a.time) / span) : 1.f;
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

namespace {

bool ReadNumber(const Json& j, const char* key, float& out, LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    LoadContext::Scope s(ctx, key);
    return ReadField(*it, out, ctx);
}

void ReadRootMotion(const Json& j, AnimationClip& clip, LoadContext& ctx) {
    LoadContext::Scope s(ctx, "rootMotion");
    if (!j.is_object()) {
        ctx.Error("expected an object, found " + JsonKindName(j));
        return;
    }
    if (auto keys = j.find("keys"); keys != j.end()) {
        LoadContext::Scope k(ctx, "keys");
        if (!keys->is_array()) {
            ctx.Error("expected an array of [time, x, y, z, yaw] keys");
            return;
        }
        for (const Json& key : *keys) {
            float v[5];
            bool ok = key.is_array() && key.size() == 5;
            for (size_t i = 0; ok && i < 5; ++i) {
                const std::optional<float> f = key[i].is_number() ? FloatWithinRange(key[i].get<double>()) : std::nullopt;
                ok = f.has_value();
                if (ok) v[i] = *f;
            }
            if (!ok) {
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
        const float midYaw = turnSpeed * 0.5f * (t0 + t1);
        p += RotateYaw(velocity, midYaw) * (t1 - t0);
        clip.rootMotion.push_back({t1, p, turnSpeed * t1});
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
                if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                    !e.value("time", Json()).is_number()) {
                    ctx.Error("an event needs a number \"time\" and a string \"function\", found " + JsonExcerpt(e));
                    continue;
                }
                ev.time = float(std::clamp(e["time"].get<double>(), 0.0, double(clip.length)));
                ev.function = e["function"].get<std::string>();
                clip.events.push_back(std::move(ev));
            }
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
    }
    if (auto it = j.find("rootMotion"); it != j.end()) ReadRootMotion(*it, clip, ctx);
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"length", "loop", "events", "rootMotion"};
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            ctx.Error("unknown clip entry \"" + it.key() + "\"");
    }
    return clip;
}

}  // namespace engine
