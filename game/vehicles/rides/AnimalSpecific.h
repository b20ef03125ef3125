#pragma once
// Marks a ridden animal and holds what its rider needs: the rider rig and the pictures of the
// get-in and get-out buttons.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace game {

class AnimalSpecific : public engine::Component {
public:
    engine::Ref<engine::Transform> metarig;
    engine::SpritePtr getInSprite;
    engine::SpritePtr getOutSprite;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("metarig", &AnimalSpecific::metarig);
        v.Field("getInSprite", &AnimalSpecific::getInSprite);
        v.Field("getOutSprite", &AnimalSpecific::getOutSprite);
    }
};

}  // namespace game
