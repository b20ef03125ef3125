/*
 * Maps a contact to a sound, a particle flag and a hit timer flag by testing layers in order. It
 * keeps no state: the caller supplies the timer and acts on the flags. A contact that fits no
 * case, or is too slow for its layer, gets the empty effect.
 */
#include "game/vehicles/damage/VehicleCollisionEffect.h"

#include "game/vehicles/DrivableVehicle.h"

namespace game {

namespace {

constexpr float kPersonSpeed = 7.f;
constexpr float kLightPropSpeed = 2.f;
constexpr float kStrongSpeed = 30.f;
constexpr float kLightPropMass = 5.f;

// Speed 29 keeps the given sound, 30 already gives the strong one; particles are on either way.
VehicleCollisionEffect Crash(TypeOfSound below, float speed) {
    return {speed < kStrongSpeed ? below : TypeOfSound::StrongCarHit, true, false};
}

}  // namespace

VehicleCollisionEffect CollisionEffectFor(const CollisionOther& other, float speed, float hitTimer) {
    const int32_t layer = other.layer;
    if (layer == DrivableVehicle::terrainLayerNumber) return {};
    if (layer == DrivableVehicle::chatacterLayerNumber) {
        if (speed <= kPersonSpeed) return {};
        const bool robot = other.taggedPlayer && other.playerInTransformerForm;
        return {robot ? TypeOfSound::CarHitCar : TypeOfSound::CarHitHuman, false, false};
    }
    if (layer == DrivableVehicle::staticObjectLayerNumber || layer == DrivableVehicle::complexStaticObjectLayerNumber)
        return Crash(TypeOfSound::CarHit, speed);
    // A big dynamic object at speed 7 or less falls through to the empty effect, while the default
    // layer sounds at any speed.
    if ((layer == DrivableVehicle::bigDynamicLayerNumber && speed > kPersonSpeed) ||
        layer == DrivableVehicle::defaultLayerNumber)
        return Crash(TypeOfSound::CarHitCar, speed);
    if (layer == DrivableVehicle::smallDynamicLayerNumber && speed > kLightPropSpeed) {
        if (!other.hasBody) return Crash(TypeOfSound::CarHit, speed);
        // A body of mass 5 or more stays silent here, and a light one does too until the timer has
        // dropped below 0.
        if (other.bodyMass < kLightPropMass && hitTimer < 0.f) return {TypeOfSound::CarHitHuman, false, true};
        return {};
    }
    return {};
}

}  // namespace game
