#pragma once
// Something agents must go around. A carving obstacle cuts its shape out of the navigation
// mesh (the tiles it touches are rebuilt), so paths lead around it; it carves again when it
// has moved more than the threshold, or, with "carve only when stationary", once it has stood
// still for a while (it leaves the mesh whole while it moves). Boxes turn with their object
// about the vertical axis only. Obstacles that do not carve do not change paths.

#include <cstdint>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

class NavigationSystem;

enum class NavMeshObstacleShape : int32_t { Capsule = 0, Box = 1 };
inline constexpr EnumEntry<NavMeshObstacleShape> kNavMeshObstacleShapeNames[] = {
    {NavMeshObstacleShape::Capsule, "Capsule"},
    {NavMeshObstacleShape::Box, "Box"},
};
constexpr std::span<const EnumEntry<NavMeshObstacleShape>> EnumMembers(NavMeshObstacleShape) {
    return kNavMeshObstacleShapeNames;
}

class NavMeshObstacle final : public Component {
public:
    ~NavMeshObstacle() override;

    NavMeshObstacleShape Shape() const { return shape_; }
    void SetShape(NavMeshObstacleShape s) { shape_ = s; Touch(); }
    // In the object's space.
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; Touch(); }
    glm::vec3 Size() const { return size_; }  // of a box
    void SetSize(const glm::vec3& s) { size_ = glm::abs(s); Touch(); }
    float Radius() const { return radius_; }  // of a capsule
    void SetRadius(float r) { radius_ = r < 0 ? 0 : r; Touch(); }
    float Height() const { return height_; }  // of a capsule
    void SetHeight(float h) { height_ = h < 0 ? 0 : h; Touch(); }
    bool Carving() const { return carving_; }
    void SetCarving(bool c) { carving_ = c; Touch(); }
    bool CarveOnlyStationary() const { return carveOnlyStationary_; }
    void SetCarveOnlyStationary(bool c) { carveOnlyStationary_ = c; Touch(); }
    float CarvingMoveThreshold() const { return moveThreshold_; }
    void SetCarvingMoveThreshold(float d) { moveThreshold_ = d < 0 ? 0 : d; Touch(); }
    float CarvingTimeToStationary() const { return timeToStationary_; }
    void SetCarvingTimeToStationary(float t) { timeToStationary_ = t < 0 ? 0 : t; Touch(); }
    // The obstacle's shape is cut out of the mesh now (its tiles may still be rebuilding).
    bool IsCarved() const { return carveId_ != 0; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Shape", &NavMeshObstacle::shape_);
        v.Field("Center", &NavMeshObstacle::center_);
        v.Field("Size", &NavMeshObstacle::size_);
        v.Field("Radius", &NavMeshObstacle::radius_);
        v.Field("Height", &NavMeshObstacle::height_);
        v.Field("Carving", &NavMeshObstacle::carving_);
        v.Field("CarveOnlyStationary", &NavMeshObstacle::carveOnlyStationary_);
        v.Field("CarvingMoveThreshold", &NavMeshObstacle::moveThreshold_);
        v.Field("CarvingTimeToStationary", &NavMeshObstacle::timeToStationary_);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    // A setting changed: the system looks at the obstacle again in its next pass.
    void Touch();
    NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
    glm::vec3 center_{0.f};
    glm::vec3 size_{1.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    bool carving_ = false;
    bool carveOnlyStationary_ = true;
    float moveThreshold_ = 0.1f;
    float timeToStationary_ = 0.5f;

    uint32_t carveId_ = 0;
    glm::vec3 carvedAt_{0.f};
    float carvedYaw_ = 0.f;
    glm::vec3 lastSeen_{0.f};
    double movedAt_ = 0;  // the system's carving time when it was last seen moving
    NavigationSystem* system_ = nullptr;
    int systemSlot_ = -1;
    int queueSlot_ = -1;  // in the system's list for the next carving pass
};

}  // namespace engine
