#pragma once
// The tutorial hints switched off, as a player does with the pause menu's toggle. A new game
// shows its first hints a few seconds in, and a plain hint pauses play and turns the back
// buttons off until it is tapped away, so a test of the shipped game scene about something
// else starts with hints off; a test about the hints leaves them on.

#include "game/runtime/BaseProfile.h"

namespace testing_support {

// Stores the hints' skip flag in the open store; call it after opening the store and before
// the game scene loads.
inline void SwitchHintsOff() { game::BaseProfile::SetSkipTraining(true); }

}  // namespace testing_support
