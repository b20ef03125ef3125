#pragma once
// The demo city's autopilots: the chasing driver of police cars and the race opponents'
// driver, kept switched off under "Autopilot Templates", and the traffic manager's fields
// that name them.

#include "citygen/CityJson.h"

namespace citygen {

// The switched-off templates under "Autopilot Templates".
Json AutopilotTemplates();
// Names the templates on the traffic manager object.
void AddAutopilotFields(Json& manager);

}  // namespace citygen
