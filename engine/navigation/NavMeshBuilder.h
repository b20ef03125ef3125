#pragma once
// Builds the world's navigation mesh from the loaded scenes when it is switched on (in a
// scene file: once the file's objects exist), with its settings, or loads it from a file baked
// from the same geometry (a path under the content folder; see NavMeshBake.h):
//   { "type": "NavMeshBuilder", "fields": { "Settings": { "AgentRadius": 0.4, "CellSize": 0.2 },
//                                           "Baked": "Navigation/Game.nav" } }

#include <string>

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class NavMeshBuilder final : public Component {
public:
    NavMeshBuildSettings Settings;
    std::string Baked;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Settings", &NavMeshBuilder::Settings);
        v.Field("Baked", &NavMeshBuilder::Baked);
    }

    void OnEnable() override;
};

}  // namespace engine
