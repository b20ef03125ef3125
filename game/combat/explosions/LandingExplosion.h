#pragma once
// The explosion of the hero's superhero landing, for his fall-impact step: with
// UseSuperLandingExplosion on and a LandingExplosionPrefab set, a pooled copy stands at the
// hero's x and z and the ground's height, moved by LandingExplosionOffset, and explodes with the
// hero as initiator, sparing his own object.

namespace game {

class Player;

void SuperLandingExplosion(Player& hero, float groundHeight);

}  // namespace game
