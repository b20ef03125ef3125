#pragma once
// Builds the world's navigation mesh from the loaded scenes when it is switched on (in a
// scene file: once the file's objects exist), with its settings:
//   { "type": "NavMeshBuilder", "fields": { "Settings": { "AgentRadius": 0.4, "CellSize": 0.2 } } }

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

class NavMeshBuilder final : public Component {
public:
    NavMeshBuildSettings Settings;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Settings", &NavMeshBuilder::Settings);
    }

    void OnEnable() override;
};

}  // namespace engine
