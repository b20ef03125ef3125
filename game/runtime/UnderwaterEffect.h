#pragma once
// Tints the view while the camera is below the water surface: a near fog in the water's
// colour, and the camera clearing to that colour instead of the sky. The hero's surface
// sensor reports the surface height every physics step it sees water; without a report the
// depth falls back to -1000 and the view is dry again.

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"

namespace game {

class UnderwaterEffect : public engine::Component {
public:
    static constexpr float kNoWater = -1000.f;

    // Editor-set.
    engine::Color FogColor{0.f, 0.25f, 0.35f, 1.f};
    // Not consulted.
    float FogDensity = 0.f;
    float FogStartDistance = 20.f;
    // The scene's fog colour at creation.
    engine::Color noramalColor;
    // The camera to tint; the main camera when none is set.
    engine::Ref<engine::Camera> gameCamera;
    // Height of the water surface seen by the camera's sensor.
    float depth = kNoWater;
    bool effectEnabled = false;

    // The registered effect, else the first one in the loaded scenes; null without.
    static UnderwaterEffect* Instance();

    void SetDepth(float d) { depth = d; }

    // Registers and remembers the scene's fog colour.
    void OnCreate() override;
    // Switches the effect when the camera crosses the surface; a frame above it also forgets
    // the depth.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FogColor", &UnderwaterEffect::FogColor);
        v.Field("FogDensity", &UnderwaterEffect::FogDensity);
        v.Field("FogStartDistance", &UnderwaterEffect::FogStartDistance);
        v.Field("gameCamera", &UnderwaterEffect::gameCamera);
    }

private:
    engine::Camera* GameCamera() const;
    void EnableEffect();
    void DisableEffect();

    static inline engine::Ref<UnderwaterEffect> instance;
};

}  // namespace game
