#pragma once
// The train's own points and its horn: where the hero is put when he boards and when he
// leaves, the node he is carried by while aboard, the node his hips are matched to, and the
// horn's source. Its presence marks the train: the hero's sensor shows the train's get-in
// button while it touches a trigger under it.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"

namespace game {

class TrainSpecific : public engine::Component {
public:
    engine::Ref<engine::Transform> getInTrainPos;
    engine::Ref<engine::Transform> getOutTrainPos;
    engine::Ref<engine::Transform> driver;
    engine::Ref<engine::Transform> hip;
    engine::Ref<engine::AudioSource> audioSource;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("getInTrainPos", &TrainSpecific::getInTrainPos);
        v.Field("getOutTrainPos", &TrainSpecific::getOutTrainPos);
        v.Field("driver", &TrainSpecific::driver);
        v.Field("hip", &TrainSpecific::hip);
        v.Field("audioSource", &TrainSpecific::audioSource);
    }
};

}  // namespace game
