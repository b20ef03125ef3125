#pragma once
// The destination marker of the click-to-move camera: a projector over the point the hero was
// sent to, in the colour of the order, whose cone shrinks in two pulses from FovMax towards
// FovMin over AnimTimeout seconds and then stays at FovMax until it is switched off.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Color.h"
#include "engine/render/Projector.h"

namespace game {

class RTSProjector : public engine::Component {
public:
    // --- fields, in declaration order
    float AnimTimeout = 0.f;
    // Height over the point.
    float Distance = 0.f;
    float FovMax = 0.f;
    float FovMin = 0.f;
    float timeout = 0.f;

    // This object's projector.
    engine::Ref<engine::Projector> projector;

    // The scene's marker, or null.
    static RTSProjector* Instance() { return instance.Live(); }

    // Shows the marker in the colour Distance over the position and starts the pulses.
    void Project(const glm::vec3& position, const engine::Color& color);
    void Enable();
    void Disable();

    void OnCreate() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AnimTimeout", &RTSProjector::AnimTimeout);
        v.Field("Distance", &RTSProjector::Distance);
        v.Field("FovMax", &RTSProjector::FovMax);
        v.Field("FovMin", &RTSProjector::FovMin);
    }

private:
    static inline engine::Ref<RTSProjector> instance;
};

}  // namespace game
