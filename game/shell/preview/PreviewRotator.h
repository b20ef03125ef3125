#pragma once
// The preview's turntable: the display spins slowly about its own up axis; a swipe (the
// on-screen "Horizontal" axis) spins it at 300 degrees a frame per unit of axis, and after the
// finger lifts it eases back to the idle spin over 100 frames. Turns are per frame, not per
// second.

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"

namespace game {

class PreviewRotator : public engine::Component {
public:
    static constexpr const char* SwipeAxis = "Horizontal";
    static constexpr float SwipeSpeed = 300.f;
    static constexpr float EaseStep = 0.01f;

    std::vector<engine::Ref<engine::Transform>> RotatableTransforms;
    float normalRotationSpeed = 0.1f;
    float drug = 0.f;
    float startRotationSpeed = 0.f;
    float rotationSpeed = 1.f;
    float x = 0.f;
    std::vector<glm::quat> defaultRotations;

    // The idle spin again, every node back to its first turn.
    void ResetRotators();

    void OnStart() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RotatableTransforms", &PreviewRotator::RotatableTransforms);
        v.Field("normalRotationSpeed", &PreviewRotator::normalRotationSpeed);
        v.Field("rotationSpeed", &PreviewRotator::rotationSpeed);
    }
};

}  // namespace game
