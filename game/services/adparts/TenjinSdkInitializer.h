#pragma once
// Starts install attribution: at start it takes the service's handle for this build's key,
// names the store the game came from, connects, and lets the service hear the ad revenue the
// mediation service reports.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Attribution;
}

namespace game {

class TenjinSdkInitializer : public engine::Component {
public:
    static inline engine::Ref<TenjinSdkInitializer> initializer;
    std::shared_ptr<engine::Attribution> instance;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void TenjinConnect();
};

}  // namespace game
