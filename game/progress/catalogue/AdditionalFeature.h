#pragma once
// A vehicle's extra feature as the store shows it: a picture and a line of text.

#include <string>
#include <utility>

#include "engine/render/Sprite.h"

namespace game {

class AdditionalFeature {
public:
    engine::SpritePtr sprite;
    std::string description;

    AdditionalFeature() = default;
    AdditionalFeature(engine::SpritePtr sprite_, std::string description_)
        : sprite(std::move(sprite_)), description(std::move(description_)) {}

    const engine::SpritePtr& GetSprite() const { return sprite; }
    const std::string& GetDescription() const { return description; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("sprite", &AdditionalFeature::sprite);
        v.Field("description", &AdditionalFeature::description);
    }
};

}  // namespace game
