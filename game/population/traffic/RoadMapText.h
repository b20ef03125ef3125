#pragma once
// The text of a road map: the road points of a graph as the save format writes an array of
// them, {"$content":[...],"$type":"Game.Traffic.RoadPoint[]"}. Each point is an object with
// setAutoPoints, trafficPoints, Point {x, y, z}, RoadLinks [{Link, SpacerLineWidth}], LineCount
// and SpeedLimit. The writer walks the graph depth first from the array: the first time a point
// is met (in the array or as a link's target) it is written in full, inline; later it is
// {"$ref":"<id>"}, and the full form of a point met more than once carries that "$id" first.
// Ids are numbered from 0 in the order the points are first written.
//
// A graph's rings nest its points deep inside each other (a chain of n points nests some 3n
// levels), so both directions walk the text with a stack of their own instead of recursing:
// no nesting limit but the text's length. The save format's own reader refuses a "$ref" to a
// point whose full form is still open; here such a ring is the normal case, since links are
// plain pointers that own nothing.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/population/traffic/RoadPoint.h"

namespace game {

inline constexpr std::string_view RoadPointArrayType = "Game.Traffic.RoadPoint[]";

// What a road map's text holds: every point it made (`storage`, which owns them), the array's
// points in order (`points`), or why the text is not a road map (`error`, empty on success;
// then `storage` and `points` are empty too).
struct RoadMapContent {
    std::deque<RoadPoint> storage;
    std::vector<RoadPoint*> points;
    std::string error;
};

// Reads a road map. Refused (with the reason) when the text is not JSON, not an object whose
// "$type" is RoadPointArrayType with an array "$content", when an element or a link's target is
// not a point, when a "$ref" names no "$id" read before it, when an "$id" comes twice, or when
// a member holds a value of the wrong kind (a coordinate or width outside float range, a lane
// count that is no 32-bit integer). Unknown members are skipped.
RoadMapContent ReadRoadMap(std::string_view text);

// The text of the graph reached from `points`, in the form above. A link to no point is
// written as null (the reader refuses it).
std::string WriteRoadMap(const std::vector<const RoadPoint*>& points);
std::string WriteRoadMap(const std::vector<RoadPoint*>& points);

}  // namespace game
