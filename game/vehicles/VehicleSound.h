#pragma once
// A vehicle's sounds: the gear-shift clip and one engine clip per gear.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

class VehicleSound : public engine::Component {
public:
    engine::AudioClipHandle GearShiftSound;
    std::vector<engine::AudioClipHandle> EngineSounds;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("GearShiftSound", &VehicleSound::GearShiftSound);
        v.Field("EngineSounds", &VehicleSound::EngineSounds);
    }
};

}  // namespace game
