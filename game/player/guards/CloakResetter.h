#pragma once
// Restarts a cape's cloth simulation after its object comes on: the simulation is switched
// off on enable and on again once `Frames` frames have passed, so that the cloth starts from
// the pose the object came back in rather than flying from where it was left.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Cloth;
}

namespace game {

class CloakResetter : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<engine::Cloth> cloak;
    int32_t Frames = 1;
    // --- state
    int32_t framesToWait = 0;
    bool reseted = false;

    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &CloakResetter::DebugLog);
        v.Field("cloak", &CloakResetter::cloak);
        v.Field("Frames", &CloakResetter::Frames);
    }

private:
    // The cloth on this object or below it when none is set.
    engine::Cloth* Cloak();
};

}  // namespace game
