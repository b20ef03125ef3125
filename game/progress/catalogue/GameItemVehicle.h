#pragma once
// A vehicle of the catalogue: the template the garage spawns, and the stats the store shows
// for it. Built into the catalogue, it raises the catalogue-wide best speed, acceleration and
// health, and shows the template's own speed, health and acceleration whatever was authored
// for those three stats.

#include <vector>

#include "engine/core/RefCodec.h"
#include "game/progress/catalogue/AdditionalFeature.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/StatAttribute.h"

namespace game {

class GameItemVehicle : public GameItem {
public:
    // Catalogue-wide bests; they only grow during a run, across scene reloads.
    static inline float maxSpeed = 0.f;
    static inline float maxAcceleration = 0.f;
    static inline float maxHealth = 0.f;

    engine::TemplateRef VehiclePrefab;
    std::vector<StatAttribute> StatAttributes;
    std::vector<AdditionalFeature> AdditionalFeatures;

    void Init() override;
    // The first parameter is the scene object VehiclePrefab names.
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;

    template <class V>
    static void DescribeFields(V& v) {
        GameItem::DescribeFields(v);
        v.Field("VehiclePrefab", &GameItemVehicle::VehiclePrefab);
        v.Field("StatAttributes", &GameItemVehicle::StatAttributes);
        v.Field("AdditionalFeatures", &GameItemVehicle::AdditionalFeatures);
    }
};

}  // namespace game
