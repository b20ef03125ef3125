#pragma once
// What a vehicle's collision sounds like: the kind of positional sound by the layer of what
// it hit and the speed along the contact normal, and whether the driving controller throws
// scratches. Against people a hit needs more than 7, against loose props more than 2; walls
// always sound, heavy ones from 30 on.

#include <cstdint>

#include "game/runtime/sound/TypeOfSound.h"

namespace game {

// The other party of a contact.
struct CollisionOther {
    int32_t layer = -1;
    bool taggedPlayer = false;
    // The hero is in his robot form (he then sounds like a car).
    bool playerInTransformerForm = false;
    bool hasBody = false;
    float bodyMass = 0.f;
};

struct VehicleCollisionEffect {
    TypeOfSound sound = TypeOfSound::None;
    bool particles = false;
    // A light prop was hit: the next light-prop sound waits for the hit timer again.
    bool restartsHitTimer = false;
};

// The first row of the table that matches; nothing on the terrain or an unlisted layer. The
// layers are DrivableVehicle's resolved layer numbers.
VehicleCollisionEffect CollisionEffectFor(const CollisionOther& other, float contactSpeed, float hitTimer);

}  // namespace game
