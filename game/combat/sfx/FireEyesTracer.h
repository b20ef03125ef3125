#pragma once
// The two laser lines of the fire eyes: the first from the gun's muzzle, the second from its
// second eye, both fading and going back to the pool together.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/sfx/LaserTracer.h"

namespace game {

class FireEyesTracer : public LaserTracer {
public:
    engine::Ref<engine::LineRenderer> secondLaser;

    void OnDisable() override;
    void OnFrame() override;
    // Both lines, while the tracer is on; the second only when the gun is fire eyes with a
    // second eye.
    void ShootLaser() override;

    template <class V>
    static void DescribeFields(V& v) {
        LaserTracer::DescribeFields(v);
    }
};

}  // namespace game
