#pragma once
// A weighted list of templates: which pedestrians walk a neighbourhood, who sits at the wheel
// of a car. Weights become percentages with two decimals; mixes of several markers are summed
// template by template, or weighted by how near each marker is; a draw picks a template in
// proportion to its share.
//
// A list that is empty, or whose weights add up to nothing, draws no template (logged): the
// spawner then spawns nothing.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

struct PrefabDistribution {
    struct Chance {
        engine::Ref<engine::SceneObject> Prefab;
        float Percent = 0.f;  // a weight; once normalised, a percentage with two decimals

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Prefab", &Chance::Prefab);
            v.Field("Percent", &Chance::Percent);
        }
    };

    // Shares below this (in percent) are dropped by the distance weighting.
    static constexpr float MinDistanceShare = 0.1f;

    std::vector<Chance> Chances;

    // Every weight becomes 100 / sum × weight, rounded to two decimals with halves to the even
    // neighbour. A list whose weights add up to nothing (or to no number) is logged and left
    // as it is.
    PrefabDistribution& Normalize();
    // The sum of the weights of all the mixes, template by template (the first mix's order,
    // then templates met later appended), normalised.
    static PrefabDistribution AverageDistribution(const std::vector<const PrefabDistribution*>& distributions);
    // Each mix normalised and scaled by (1 / its distance) / (sum of 1 / distance), shares
    // below 0.1 dropped to 0; then averaged and normalised again. Nearer markers weigh more.
    static PrefabDistribution AverageDistanceDistribution(
        const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance);
    // A template drawn in proportion to the weights: r in [0, total], the first chance whose
    // running sum passes r, the last one at r = total. Null (logged) for an empty list or one
    // whose weights add up to nothing.
    engine::SceneObject* GetRandomPrefab() const;
    // One line per chance: "<percent>% - <template name>\n".
    std::string GetStatusForLog() const;

    float Total() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Chances", &PrefabDistribution::Chances);
    }
};

}  // namespace game
