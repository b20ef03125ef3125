#pragma once
// Brings the scene's missions into play: at scene start it reads the mission file named by
// MissionFile (a text resource, see QwestFile.h) and hands the missions to the game-event
// manager among its parents (or the registered one), which makes the open ones available.

#include <string>

#include "engine/core/Component.h"

namespace game {

class QwestMaker : public engine::Component {
public:
    // The mission file, a resource path without extension ("Missions/Game").
    std::string MissionFile;

    void OnStart() override;
    // Reads the file again and hands its missions over.
    void Rebuild();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MissionFile", &QwestMaker::MissionFile);
    }
};

}  // namespace game
