#pragma once
// The city's train: a raised loop over the streets around four blocks east of the hero's
// start, with a stop on its west side and one on its east side (each a platform beside the
// track and a flight of stairs down to the pavement), the train standing at the first stop,
// and its buttons: the one that boards and leaves it, and the driving panel shown aboard.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The track, its deck and stops, and the train, for the scene's objects.
Json TrainLine();
// The hub's train fields (its rig), merged into the hub's.
Json TrainHubFields();
// The train's driving on the hub's object.
Json TrainManagerComponent();
// The get-in button and the driving panel under the game interface ("UI/Canvas/Game").
Json TrainControls();

}  // namespace citygen
