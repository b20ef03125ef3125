/*
 * Finds how far back the camera may stand by casting from around the look point against the view
 * direction and shortening the wanted distance at the nearest solid hit. The Process variants
 * differ in what they cast, but each hands its hits to NearestSolid, which classifies them, fades
 * transparent objects and leaves a gap before the solid one. CalculateTarget applies the same
 * classes to the line from head to look point and returns a fraction of it instead of a distance.
 */
#include "game/camera/collision/ViewCollision.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/camera/config/CollisionConfig.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/camera/collision/TransparencyManager.h"

namespace game {

using engine::Vec3;
namespace Physics = engine::Physics;

namespace {

// A missing key and a null string both give the fallback. The result is a view into the
// configuration or the fallback, not a copy.
std::string_view StringOr(const CollisionConfig& config, std::string_view key, std::string_view fallback) {
    auto value = config.GetString(key);
    return value ? *value : fallback;
}

}  // namespace

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const engine::Collider& collider,
                                                               std::string_view ignoreTag,
                                                               std::string_view transparentTag) {
    if (collider.IsTrigger()) return CollisionClass::Trigger;
    const engine::SceneObject& object = collider.Owner();
    const auto* ignore = object.GetComponent<IgnoreCollision>();
    if ((ignore && ignore->IsWorkingForCurrentCamera()) || object.CompareTag(ignoreTag)) return CollisionClass::Ignore;
    if (object.GetComponent<TransparentCollision>() || object.CompareTag(transparentTag))
        return CollisionClass::IgnoreTransparent;
    return CollisionClass::Collision;
}

void ViewCollision::UpdateTransparency(const engine::Collider& collider) {
    TransparencyManager::Instance().UpdateObject(collider.Owner());
}

ViewCollision::CollisionClass ViewCollision::ClassOf(const engine::Collider& collider) const {
    return GetCollisionClass(collider, StringOr(config, TargetCollision::Ignorecollisiontag, "Player"),
                             StringOr(config, TargetCollision::Transparentcollisiontag, "CameraTransparent"));
}

// Takes the first solid hit met as the nearest, so unsorted hits would give a wrong distance. With
// distance 5, gap 0.5 and solids at 3 and 4 the result is 2.5. The walk goes on after that, so
// transparent objects farther along are still faded. A solid hit closer than the gap gives a
// negative result, which callers raise to MinDistance.
float ViewCollision::NearestSolid(std::span<engine::RaycastHit> sorted, float distance, float gap) const {
    float result = distance;
    bool solidSeen = false;
    for (const engine::RaycastHit& hit : sorted) {
        if (!hit.collider) continue;
        switch (ClassOf(*hit.collider)) {
            case CollisionClass::Collision:
                if (!solidSeen) {
                    result = hit.distance - gap;
                    solidSeen = true;
                }
                break;
            case CollisionClass::IgnoreTransparent:
                UpdateTransparency(*hit.collider);
                break;
            default:
                break;
        }
    }
    return result;
}

float ViewCollision::Clamp(float result, float distance) const {
    const float min = config.GetFloat("MinDistance");
    if (result > distance) return distance;
    if (result < min) return min;
    return result;
}

float SimpleCollision::Process(const Vec3& cameraTarget, const Vec3& dir, float distance) {
    const float tol = config.GetFloat("RaycastTolerance");
    ray = engine::Ray(cameraTarget, -dir);
    // The cast reaches tol past the wanted distance, so a wall just behind the camera already
    // counts: with distance 4 and tol 0.5, a wall at 4.2 gives 3.7.
    Physics::RaycastAll(ray, hits, distance + tol);
    return Clamp(NearestSolid(hits, distance, tol), distance);
}

float SphericalCollision::Process(const Vec3& cameraTarget, const Vec3& dir, float distance) {
    const float tol = config.GetFloat("SphereCastTolerance");
    const float r = config.GetFloat("SphereCastRadius");
    const Vec3 p = cameraTarget + dir * r;
    ray = engine::Ray(p, -dir);
    bool blocked = false;
    Physics::OverlapSphere(p, r, overlaps, Physics::kDefaultRaycastLayers);
    for (engine::Collider* c : overlaps)
        if (c && ClassOf(*c) == CollisionClass::Collision) blocked = true;
    // The probe sphere is centred r ahead of the look point. If a solid collider already touches
    // it, a thin ray from the sphere's front edge, 2r ahead, replaces the sphere cast.
    if (blocked) {
        ray.origin = p + dir * r;
        Physics::RaycastAll(ray, hits, distance - r + tol);
    } else {
        Physics::SphereCastAll(ray, r, hits, distance + r);
    }
    return Clamp(NearestSolid(hits, distance, tol), distance);
}

VolumetricCollision::VolumetricCollision(CollisionConfig& config) : ViewCollision(config) {
    for (engine::Ray& r : rays) {
        r.origin = Vec3(0.f);
        r.direction = Vec3(0.f);
    }
    hits.reserve(40);
}

int VolumetricCollision::ConeSegments() {
    const float wanted = config.GetFloat("ConeSegments");
    // NaN and infinity become 0, since converting them to int is undefined, and the upper bound
    // keeps Process inside the rays array. 4.7 gives 4 and 12 gives 10.
    const float n = std::isfinite(wanted) ? std::clamp(std::floor(wanted), 0.f, float(maxRays)) : 0.f;
    if (n != wanted && wanted != loggedSegments) {
        engine::Log::Warning("Camera collision: \"ConeSegments\" " + std::to_string(wanted) + " is outside 0.." +
                             std::to_string(maxRays) + ", using " + std::to_string(int(n)));
        loggedSegments = wanted;
    }
    return int(n);
}

float VolumetricCollision::Process(const Vec3& cameraTarget, const Vec3& dir, float distance) {
    static const Vec3 skew[4] = {engine::Vector::Left, engine::Vector::Forward, engine::Vector::Right,
                                 engine::Vector::Back};
    const float tol = config.GetFloat("RaycastTolerance");
    const engine::Vec2 cone = config.GetVector2("ConeRadius");
    const int n = ConeSegments();
    // A vector square to the view direction; turned about dir, it spreads the ray starts on a ring
    // sized by cone.x and the end points on one sized by cone.y at the wanted camera position.
    // Three segments stand at 0, 120 and 240 degrees.
    const Vec3 side = engine::Vector::Cross(dir, engine::Vector::Up);
    float length = 0.f;
    for (int i = 0; i < n; ++i) {
        const engine::Quat q = engine::Quaternion::AngleAxis(float(i) / float(n) * 360.f, dir);
        const Vec3 a = q * (side * cone.x);
        const Vec3 b = q * (side * cone.y);
        const Vec3 start = cameraTarget + a;
        const Vec3 e = (cameraTarget - dir * distance + b) - start;
        rays[size_t(i)].origin = start;
        if (i < 4) rays[size_t(i)].direction = engine::Vector::Normalized(engine::Vector::Normalized(e) + skew[i]);
        // Both rings turn together, so e is equally long for each segment and the last value
        // serves for all casts.
        length = engine::Vector::Magnitude(e);
    }
    hits.clear();
    for (const engine::Ray& r : rays) {
        const int count = Physics::RaycastNonAlloc(r, currentHits, length + tol);
        hits.insert(hits.end(), currentHits.begin(), currentHits.begin() + count);
    }
    // Joining the hits of several rays breaks the order by distance that NearestSolid needs.
    std::sort(hits.begin(), hits.end(), RayHitComparer{});
    // offset is negative and so widens the gap: tol 0.5 gives 1.0, and a solid hit at 3 leaves 2.
    const float result = NearestSolid(hits, distance, tol - offset);
    const float min = config.GetFloat("MinDistance");
    return result < min ? min : std::min(distance, result);
}

// Casts from the head to r beyond the look point and turns the first solid hit, less r, into a
// share of the span. With span 1 and r 0.5, a hit at 0.8 gives 0.3 and one at 0.4 is clamped to 0.
float TargetCollision::CalculateTarget(const Vec3& targetHead, const Vec3& cameraTarget) {
    const float r = config.GetFloat(Targetsphereradius);
    const float span = engine::Vector::Distance(cameraTarget, targetHead);
    if (span <= engine::Vector::NormalizeThreshold) return 1.f;  // head and look point coincide
    const engine::Ray ray(targetHead, (cameraTarget - targetHead) / span);
    const int count = Physics::RaycastNonAlloc(ray, currentHits, r + span);
    hits.assign(currentHits.begin(), currentHits.begin() + count);
    std::sort(hits.begin(), hits.end(), ViewCollision::RayHitComparer{});
    const auto ignoreTag = config.GetString(Ignorecollisiontag);
    const auto transparentTag = config.GetString(Transparentcollisiontag);
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        // Calls the classifier alone, so transparent objects are passed here without being faded.
        // The fallback tags must match those in ClassOf for both checks to agree.
        if (ViewCollision::GetCollisionClass(*hit.collider, ignoreTag ? *ignoreTag : "Player",
                                             transparentTag ? *transparentTag : "CameraTransparent") !=
            ViewCollision::CollisionClass::Collision)
            continue;
        return std::clamp((hit.distance - r) / span, 0.f, 1.f);
    }
    return 1.f;
}

}  // namespace game
