#pragma once
// The touch area of the full map: a press held still for `TouchTime` (in hundredths, one a
// frame: 100 frames by default) places the user mark where it went down; a press that drifts
// more than 10 pixels places nothing; lifting the finger taps whatever mark lies under it.
//
// The timer counts whole frames, so that the default long press ends on exactly its 100th
// frame (a float adding 0.01 a frame stays just under 1.0 there and would take one more).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectLayout.h"

namespace game {

class MiniMap;

class TouchPadForUserMark : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static constexpr float MaxDriftPixels = 10.f;
    // Added to the timer each frame of the press.
    static constexpr float TimerStep = 0.01f;
    static constexpr float IdealWidth = 1920.f, IdealHeight = 1080.f;

    float TouchTime = 1.f;
    engine::Ref<engine::RectLayout> MainRect;
    engine::Ref<MiniMap> miniMap;
    bool touching = false;
    // Frames of the press so far: the timer is this times TimerStep.
    int32_t touchTimer = 0;
    engine::Vec3 lastMarkPosition{0.f};
    engine::Vec2 lastPointerPosition{0.f};
    engine::Vec2 resolutionIdeal{IdealWidth, IdealHeight};

    // The map offset, from the map camera, of the screen point `p` over the touch area.
    engine::Vec3 MapOffset(const engine::Vec2& p);

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    void OnFrame() override;
    void OnDisable() override {
        touching = false;
        pressed = nullptr;
    }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TouchTime", &TouchPadForUserMark::TouchTime);
        v.Field("MainRect", &TouchPadForUserMark::MainRect);
        v.Field("miniMap", &TouchPadForUserMark::miniMap);
    }

private:
    MiniMap* Map();
    // The press's record, which the interface keeps current while the pointer is down (and
    // keeps for the world's life).
    engine::PointerEvent* pressed = nullptr;
};

}  // namespace game
