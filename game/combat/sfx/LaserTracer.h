#pragma once
// The line of a laser gun: after each bullet a jagged line runs from the muzzle to where the
// bullet hit (100 units ahead when it hit nothing), a point every SegmentLength, each knocked
// sideways and up by up to LaserScatter. It fades LifeTime after the last shot; the line is
// taken from the pool once and kept between shots, and goes back when the gun is put away.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace game {

class RangedWeapon;

class LaserTracer : public engine::Component {
public:
    static constexpr float NoHitLength = 100.f;

    // --- fields, in declaration order
    // The line template.
    engine::TemplateRef LaserPrefab;
    float SegmentLength = 5.0f;
    // The most segments a line has: a tiny segment length makes no endless line.
    static constexpr int MaxSegments = 256;
    float LaserScatter = 0.2f;
    // Seconds the line shows after the last shot.
    float LifeTime = 0.5f;
    engine::Ref<RangedWeapon> currentRangedWeapon;
    engine::Ref<engine::LineRenderer> currentLaser;
    // Game time of the last shot.
    float lastLaserTime = 0.f;

    // Finds the gun on the same object and joins its after-shot callback.
    void OnCreate() override;
    // The line goes out and back to the pool.
    void OnDisable() override;
    // The line goes out LifeTime after the last shot (it stays assigned for the next one).
    void OnFrame() override;
    // Draws the line from the gun's muzzle while the tracer is on.
    virtual void ShootLaser();

    // Draws the line from `muzzle` to the gun's last hit into `line`, taking one from the
    // pool when it is empty.
    void LineFromMuzzle(const engine::Transform& muzzle, engine::Ref<engine::LineRenderer>& line);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("LaserPrefab", &LaserTracer::LaserPrefab);
        v.Field("SegmentLength", &LaserTracer::SegmentLength);
        v.Field("LaserScatter", &LaserTracer::LaserScatter);
        v.Field("LifeTime", &LaserTracer::LifeTime);
    }

protected:
    // Now past the line's life.
    bool Faded() const;
    // Puts the line out and gives it back to the pool (clearing the field) when there is one.
    static void ReturnLine(engine::Ref<engine::LineRenderer>& line);
    // The after-shot handler.
    void OnShot();

private:
    std::vector<glm::vec3> points;
};

}  // namespace game
