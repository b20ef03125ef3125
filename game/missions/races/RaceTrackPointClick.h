#pragma once
// The track of a race as it was laid out: its checkpoint nodes in driving order. The layout
// tool appends nodes and takes the last one back (CtrlZ); the race reads the list.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"

namespace game {

class RaceTrackPointClick : public engine::Component {
public:
    // The parent the layout tool puts new nodes under.
    static constexpr const char* NodesParentName = "RaceNodes";

    std::vector<engine::Ref<engine::Transform>> raceNodesList;
    // The node being laid out.
    engine::Ref<engine::Transform> raceNode;
    bool raceTrafficSelected = false;
    bool selectCarTrafficCurrState = false;
    static inline bool selectRaceTraffic = false;

    // Looked up in the scene on first use and kept; without one the error
    // "RaceTrackPointClick отсутствует на сцене" is logged and null returned.
    static RaceTrackPointClick* Instance();

    bool IsSelectedRaceTraffic() const { return raceTrafficSelected; }
    const std::vector<engine::Ref<engine::Transform>>& GetRaceNodesList() const { return raceNodesList; }
    engine::Transform* GetRaceNode() const { return raceNode.Get(); }
    void SetRaceNode(engine::Transform* node) { raceNode.Reset(node); }
    // Destroys the last node at once and forgets it; the one before it becomes the node being
    // laid out when it sits under the nodes' parent.
    void CtrlZ();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("raceNodesList", &RaceTrackPointClick::raceNodesList);
        v.Field("raceNode", &RaceTrackPointClick::raceNode);
        v.Field("raceTrafficSelected", &RaceTrackPointClick::raceTrafficSelected);
        v.Field("selectCarTrafficCurrState", &RaceTrackPointClick::selectCarTrafficCurrState);
    }

private:
    static inline engine::Ref<RaceTrackPointClick> instance;
};

}  // namespace game
