#pragma once
// The screen held up while the store's rating sheet opens: play stops, "loading" shows for a
// moment of real time and then gives way to the OK, which closes the screen and lets play on.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace engine {
class Text;
}

namespace game {

class IOSRateMenuSupportManager : public engine::Component {
public:
    static constexpr const char* PauseOwner = "IOSRateMenuSupportManager";
    // How much faster than real time the loading time runs out.
    static constexpr float TimerPace = 1.2f;

    engine::Ref<engine::Text> txt_Loading;
    engine::Ref<engine::Text> txt_Ok;
    // Loading time left.
    float timer = 1.f;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void okButtonCLicked();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("txt_Loading", &IOSRateMenuSupportManager::txt_Loading);
        v.Field("txt_Ok", &IOSRateMenuSupportManager::txt_Ok);
        v.Field("timer", &IOSRateMenuSupportManager::timer);
        v.Method("okButtonCLicked", &IOSRateMenuSupportManager::okButtonCLicked);
    }

private:
    bool closed_ = false;
};

}  // namespace game
