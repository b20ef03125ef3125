#pragma once
// What lies in the street and offers itself for a rewarded video (health packs, weapons): the
// offer opens as the hero's pick-up sensor walks in on foot, and walking out again withdraws
// the offer that thing made, never one opened meanwhile by something else (the revive offer
// of a death beside it).

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class GameManager;

// The hero's sensor that takes pick-ups.
inline constexpr const char* PickUpSensorTag = "GunPickUp";

// The hub, when `other` is the hero's pick-up sensor and the hero is on foot; else null.
GameManager* HubForStreetOffer(const engine::Collider& other);
// Closes the offer `opener` made, as the sensor `other` walks out of it.
void WithdrawStreetOffer(const engine::Collider& other, const engine::SceneObject& opener);

}  // namespace game
