#pragma once
// What the game scene's cutscenes play on: the full-screen cutscene panel that stands in for
// the game interface while one plays (its picture is what the fades colour), the panel's
// switch, and the camera mode the camera holds take from the pool.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The template of the camera mode a cutscene's camera hold takes.
inline constexpr const char* kCutsceneCameraPath = "Cutscenes/Cutscene Camera";

// The interface's canvas ("UI/Canvas") among the scene's objects, or null.
Json* InterfaceCanvas(Json& objects);
// Adds the cutscene panel under the interface's canvas and the cutscenes' own object.
void AddCutscenePanel(Json& objects);

}  // namespace citygen
