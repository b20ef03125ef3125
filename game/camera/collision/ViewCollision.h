#pragma once
// The camera's view collision: how far back from its look point the camera may stand along
// its view direction. Colliders fall into four classes: solid ones stop the camera,
// triggers and ignored ones are passed, transparent ones are passed and faded. The three
// algorithms (a single ray, a sphere probe, a cone of rays) and the check of the line from
// the hero's head to the look point share these rules.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace game {

class CollisionConfig;

class ViewCollision {
public:
    enum class CollisionClass : int32_t { Collision = 0, Trigger = 1, Ignore = 2, IgnoreTransparent = 3 };

    explicit ViewCollision(CollisionConfig& config) : config(config) {}
    virtual ~ViewCollision() = default;

    // The distance the camera may keep behind cameraTarget, looking along dir (unit), when
    // it wants to stand `distance` back.
    virtual float Process(const engine::Vec3& cameraTarget, const engine::Vec3& dir, float distance) = 0;

    // First match wins: trigger; an IgnoreCollision working for the current mode or the
    // ignore tag; a TransparentCollision or the transparent tag; else solid.
    static CollisionClass GetCollisionClass(const engine::Collider& collider, std::string_view ignoreTag,
                                            std::string_view transparentTag);
    // Fades the collider's object while it hides the hero.
    static void UpdateTransparency(const engine::Collider& collider);

    // Orders hits nearest first.
    struct RayHitComparer {
        bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
            return a.distance < b.distance;
        }
    };

protected:
    CollisionClass ClassOf(const engine::Collider& collider) const;
    // Walks the hits nearest first: the nearest solid one gives its distance less `gap`,
    // transparent ones are faded. `distance` when nothing solid was hit.
    float NearestSolid(std::span<engine::RaycastHit> sorted, float distance, float gap) const;
    // Clamps into min..distance.
    float Clamp(float result, float distance) const;

    CollisionConfig& config;
};

// The algorithms that cast along a single ray, kept between calls with its hits (nearest
// first; the list keeps its storage from step to step).
class SingleCastCollision : public ViewCollision {
public:
    using ViewCollision::ViewCollision;

protected:
    engine::Ray ray;
    std::vector<engine::RaycastHit> hits;
};

class SimpleCollision : public SingleCastCollision {
public:
    using SingleCastCollision::SingleCastCollision;
    float Process(const engine::Vec3& cameraTarget, const engine::Vec3& dir, float distance) override;
};

class SphericalCollision : public SingleCastCollision {
public:
    using SingleCastCollision::SingleCastCollision;
    float Process(const engine::Vec3& cameraTarget, const engine::Vec3& dir, float distance) override;

private:
    std::vector<engine::Collider*> overlaps;  // what the probe at the look point touches
};

class VolumetricCollision : public ViewCollision {
public:
    static constexpr int maxRays = 10;
    static constexpr float offset = -0.5f;

    explicit VolumetricCollision(CollisionConfig& config);
    float Process(const engine::Vec3& cameraTarget, const engine::Vec3& dir, float distance) override;
    // "ConeSegments" within 0..maxRays; logs once per value that had to be clamped.
    int ConeSegments();

private:
    std::array<engine::Ray, maxRays> rays;
    std::vector<engine::RaycastHit> hits;
    std::array<engine::RaycastHit, 10> currentHits{};
    float loggedSegments = -1.f;
};

// Is the line from the hero's head to the look point blocked?
class TargetCollision {
public:
    static constexpr const char* Ignorecollisiontag = "IgnoreCollisionTag";
    static constexpr const char* Transparentcollisiontag = "TransparentCollisionTag";
    static constexpr const char* Targetsphereradius = "TargetSphereRadius";

    explicit TargetCollision(CollisionConfig& config) : config(config) { hits.reserve(10); }
    // 1 when the look point may stay at cameraTarget, down to 0 when it must move all the
    // way to the head.
    float CalculateTarget(const engine::Vec3& targetHead, const engine::Vec3& cameraTarget);

private:
    CollisionConfig& config;
    std::vector<engine::RaycastHit> hits;
    std::array<engine::RaycastHit, 10> currentHits{};
};

}  // namespace game
