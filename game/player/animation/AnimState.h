#pragma once
// The locomotion state of a character's body: walking, aiming, crouching, dead, vaulting an
// obstacle, in a jump, on a wall, getting into or out of a vehicle, and the two flight states.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class AnimState : int32_t {
    Move = 0,
    MoveAim = 1,
    Crouch = 2,
    Death = 3,
    Obstacle = 4,
    Jump = 5,
    WallClimb = 6,
    GetInOutVehicle = 7,
    Fly = 8,
    FlyAim = 9,
};

inline constexpr engine::EnumEntry<AnimState> kAnimStateNames[] = {
    {AnimState::Move, "Move"},
    {AnimState::MoveAim, "MoveAim"},
    {AnimState::Crouch, "Crouch"},
    {AnimState::Death, "Death"},
    {AnimState::Obstacle, "Obstacle"},
    {AnimState::Jump, "Jump"},
    {AnimState::WallClimb, "WallClimb"},
    {AnimState::GetInOutVehicle, "GetInOutVehicle"},
    {AnimState::Fly, "Fly"},
    {AnimState::FlyAim, "FlyAim"},
};
constexpr std::span<const engine::EnumEntry<AnimState>> EnumMembers(AnimState) { return kAnimStateNames; }

}  // namespace game
