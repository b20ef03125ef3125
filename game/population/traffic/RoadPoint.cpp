/*
 * Finds the spacer width towards a neighbour by searching the point's links in order.
 */
#include "game/population/traffic/RoadPoint.h"

namespace game {

float RoadPoint::GetSpaceLineWidthToNode(const RoadPoint* toNode) const {
    for (const RoadLink& l : RoadLinks)
        if (l.Link == toNode) return l.SpacerLineWidth;
    return 0.f;
}

}  // namespace game
