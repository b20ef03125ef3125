#pragma once
// The demo city's police: the relation table that turns crimes against the people the police
// protect into wanted stars, and the autopilots (the chasing driver of police cars and the
// race opponents' driver) kept switched off under "Autopilot Templates", with the traffic
// manager's fields that name them.

#include "citygen/scene/CityJson.h"

namespace citygen {

// The police car's top speed, which is also the speed its autopilot chases at.
void PoliceCarTuning(Json& car);
// The "Factions" object with the relation table.
Json FactionsObject();
// The switched-off templates under "Autopilot Templates".
Json AutopilotTemplates();
// Names the templates on the traffic manager object.
void AddAutopilotFields(Json& manager);

}  // namespace citygen
