#pragma once
// The settings screen's "please wait" panel: shown when a quality level is chosen, it stays for
// ten frames while the change settles, and the change's callback runs two frames in.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"

namespace game {

class WaitingPanelController : public engine::Component {
public:
    static constexpr int64_t ShownFrames = 10;

    engine::Ref<engine::SceneObject> PanelWaiting;
    // The frame at which the panel goes again; 0 while it is not shown.
    int64_t timer = 0;

    static inline engine::Ref<WaitingPanelController> instance;
    // The registered panel, else the scene's first.
    static WaitingPanelController* Instance();

    // Shows the panel; `callback` runs at the end of the second frame from now.
    void StartWaiting(std::function<void()> callback);

    void OnCreate() override { instance.Reset(this); }
    void AfterFrame() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PanelWaiting", &WaitingPanelController::PanelWaiting);
    }

private:
    engine::Routine CallAfterTwoFrames(std::function<void()> callback);
};

}  // namespace game
