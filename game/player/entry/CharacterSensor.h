#pragma once
// The trigger around the hero that tells the vehicle entry what is near: every vehicle that
// stays inside is offered as a candidate (or, while the hero walks to a door, becomes an
// obstacle to walk around); a ridden animal becomes the animal in reach, and the train shows
// its get-in button.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

class Player;

class CharacterSensor : public engine::Component {
public:
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V&) {}

private:
    Player* Hero() const;
};

}  // namespace game
