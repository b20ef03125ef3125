/*
 * Sums, normalises and blends weighted template lists, and draws a template from one. Blending by
 * distance scales normalised copies and hands them to the plain merge, so the input mixes stay
 * untouched.
 */
#include "game/population/traffic/PrefabDistribution.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace game {

namespace {

// ×100, to the nearest integer with halves to the even one, ÷100.
float RoundToCents(float percent) { return float(std::nearbyint(double(percent) * 100.0) / 100.0); }

// Trailing zeros go first, then a bare point: 12.50 becomes 12.5 and 3.00 becomes 3.
std::string PercentText(float percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(percent));
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

}  // namespace

float PrefabDistribution::Total() const {
    float sum = 0.f;
    for (const Chance& c : Chances) sum += c.Percent;
    return sum;
}

PrefabDistribution& PrefabDistribution::Normalize() {
    const float sum = Total();
    // The negated comparison refuses a NaN sum as well, which a test for sum <= 0 would let
    // through.
    if (!(sum > 0.f) || !std::isfinite(sum)) {
        // An empty list is returned without a log line.
        if (!Chances.empty())
            engine::Log::Error("Traffic: a spawn mix whose weights add up to " + PercentText(sum) +
                               " cannot be normalised; it spawns nothing");
        return *this;
    }
    // Weights 1, 1, 1 become 33.33 each, so a normalised list may total 99.99 and not 100; the
    // draw therefore uses the real total.
    for (Chance& c : Chances) c.Percent = RoundToCents(100.f / sum * c.Percent);
    return *this;
}

PrefabDistribution PrefabDistribution::AverageDistribution(const std::vector<const PrefabDistribution*>& distributions) {
    PrefabDistribution result;
    for (const PrefabDistribution* d : distributions) {
        if (!d) continue;
        for (const Chance& c : d->Chances) {
            // Templates are matched by id. A 60, B 40 merged with A 20, C 80 gives A 80, B 40, C
            // 80, which normalises to 40, 20, 40.
            Chance* same = nullptr;
            for (Chance& r : result.Chances)
                if (r.Prefab.Id() == c.Prefab.Id()) {
                    same = &r;
                    break;
                }
            if (same) same->Percent += c.Percent;
            else result.Chances.push_back(c);
        }
    }
    return result.Normalize();
}

PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance) {
    float inverseSum = 0.f;
    for (const auto& [distribution, distance] : distributionToDistance) inverseSum += 1.f / distance;
    std::vector<PrefabDistribution> copies;
    copies.reserve(distributionToDistance.size());
    for (const auto& [distribution, distance] : distributionToDistance) {
        if (!distribution) continue;
        PrefabDistribution copy = *distribution;
        copy.Normalize();
        for (Chance& c : copy.Chances) {
            // Distances 10 and 30 give inverses 0.1 and 0.033, so the mixes count for 0.75 and
            // 0.25: a template at 100 % in the nearer one gets 75.
            const float share = (1.f / distance) * (1.f / inverseSum) * c.Percent;
            // A dropped share keeps its entry in the list, with weight 0.
            c.Percent = share < MinDistanceShare ? 0.f : share;
        }
        copies.push_back(std::move(copy));
    }
    // The pointers are taken once copies has stopped growing, so they stay valid.
    std::vector<const PrefabDistribution*> inputs;
    for (const PrefabDistribution& c : copies) inputs.push_back(&c);
    return AverageDistribution(inputs).Normalize();
}

engine::SceneObject* PrefabDistribution::GetRandomPrefab() const {
    const float total = Total();
    if (Chances.empty() || !(total > 0.f) || !std::isfinite(total)) {
        engine::Log::Error(Chances.empty() ? "Traffic: a spawn mix without templates draws nothing"
                                           : "Traffic: a spawn mix whose weights add up to nothing draws nothing");
        return nullptr;
    }
    const float r = engine::Random::Range(0.f, total);
    // With weights 20, 30, 50 and r = 45 the first sum, 20, does not pass r, the second, 50, does:
    // the second template is drawn.
    float before = 0.f;
    for (const Chance& c : Chances) {
        if (r < before + c.Percent) return c.Prefab.Get();
        before += c.Percent;
    }
    return Chances.back().Prefab.Get();
}

std::string PrefabDistribution::GetStatusForLog() const {
    std::string text;
    for (const Chance& c : Chances) {
        const engine::SceneObject* prefab = c.Prefab.Get();
        text += PercentText(c.Percent) + "% - " + (prefab ? prefab->Name() : std::string("null")) + "\n";
    }
    return text;
}

}  // namespace game
