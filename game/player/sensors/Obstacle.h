#pragma once
// What an obstacle search in front of a character found: how high the obstacle is, where the
// character will stand on top of it and which way its face looks. A zeroed record (type None)
// means no obstacle.

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/Enum.h"

namespace game {

enum class ObstacleType : int32_t {
    None = 0,
    ObstacleLow = 1,
    ObstacleMedium = 2,
    ObstacleHigh = 3,
};

inline constexpr engine::EnumEntry<ObstacleType> kObstacleTypeNames[] = {
    {ObstacleType::None, "None"},
    {ObstacleType::ObstacleLow, "ObstacleLow"},
    {ObstacleType::ObstacleMedium, "ObstacleMedium"},
    {ObstacleType::ObstacleHigh, "ObstacleHigh"},
};
constexpr std::span<const engine::EnumEntry<ObstacleType>> EnumMembers(ObstacleType) { return kObstacleTypeNames; }

struct Obstacle {
    ObstacleType Type = ObstacleType::None;
    glm::vec3 WallPoint{0.f};
    glm::vec3 WallNormal{0.f};
    float Height = 0.f;
    float Distance = 0.f;
};

}  // namespace game
