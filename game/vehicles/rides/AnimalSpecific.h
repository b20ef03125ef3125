#pragma once
// Marks a ridden animal and holds what riding it needs: the rig the rider's bones are matched
// to (`metarig`, its `hip`), where he mounts, the distance and height of the follow camera
// while he rides, and the pictures of the ride button for getting on and off. Its own body
// is taken when it is made.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"

namespace game {

class AnimalSpecific : public engine::Component {
public:
    // --- fields, in declaration order
    engine::Ref<engine::Transform> metarig;
    engine::Ref<engine::Transform> hip;
    engine::Ref<engine::Transform> getOnPoint;
    // The follow camera's distance behind and height over the animal.
    float defaultDistance = 5.f;
    float height = 2.5f;
    engine::SpritePtr getOutSprite;
    engine::SpritePtr getInSprite;
    engine::Ref<engine::Body> rb;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("metarig", &AnimalSpecific::metarig);
        v.Field("hip", &AnimalSpecific::hip);
        v.Field("getOnPoint", &AnimalSpecific::getOnPoint);
        v.Field("defaultDistance", &AnimalSpecific::defaultDistance);
        v.Field("height", &AnimalSpecific::height);
        v.Field("getOutSprite", &AnimalSpecific::getOutSprite);
        v.Field("getInSprite", &AnimalSpecific::getInSprite);
        v.Method("HandleRB", &AnimalSpecific::HandleRB);
    }

    void OnCreate() override { rb.Reset(GetComponent<engine::Body>()); }
    // Freezes the animal's body (kinematic).
    void HandleRB() {
        if (engine::Body* body = rb.Get()) body->SetIsKinematic(true);
    }
};

}  // namespace game
