#pragma once
// Blood over the screen when the hero is hurt: a hit shows the splash image at MaxAlpha, and
// it fades out over FadeoutTimer seconds.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Image.h"

namespace game {

class BloodScreenSplash : public engine::Component {
public:
    // --- fields, in declaration order
    float FadeoutTimer = 1.0f;
    float MaxAlpha = 0.5f;
    float timeout = 0.f;

    // The splash image (this object's own).
    engine::Ref<engine::Image> bloodTexture;

    // The scene's splash, or null.
    static BloodScreenSplash* Instance() { return instance.Live(); }

    // Shows the splash at its full strength.
    void Hit() { timeout = FadeoutTimer; }

    void OnCreate() override;
    // Alpha = clamp(timeout / FadeoutTimer, 0, 1) x MaxAlpha, then the timeout runs down.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FadeoutTimer", &BloodScreenSplash::FadeoutTimer);
        v.Field("MaxAlpha", &BloodScreenSplash::MaxAlpha);
    }

private:
    static inline engine::Ref<BloodScreenSplash> instance;
};

}  // namespace game
