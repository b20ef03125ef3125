#pragma once
// Keeps its canvas drawn over the screen: any camera set on the canvas is cleared each frame.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace engine {
class Canvas;
}

namespace game {

class ScreenSpaceCamera : public engine::Component {
public:
    engine::Ref<engine::Canvas> canv;

    void OnCreate() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("canv", &ScreenSpaceCamera::canv);
    }
};

}  // namespace game
