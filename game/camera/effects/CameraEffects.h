#pragma once
// The kinds of camera effect that gameplay and the camera event zones create by value. The
// landing dip (Fall) has no value: it is created by its class only.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game::CameraEffects {

enum class Type : int32_t {
    Explosion = 0,
    Stomp = 1,
    Earthquake = 2,
    Yes = 3,
    No = 4,
    FireKick = 5,
    SprintShake = 6,
};

inline constexpr engine::EnumEntry<Type> kTypeNames[] = {
    {Type::Explosion, "Explosion"}, {Type::Stomp, "Stomp"},       {Type::Earthquake, "Earthquake"},
    {Type::Yes, "Yes"},             {Type::No, "No"},             {Type::FireKick, "FireKick"},
    {Type::SprintShake, "SprintShake"},
};
constexpr std::span<const engine::EnumEntry<Type>> EnumMembers(Type) { return kTypeNames; }

}  // namespace game::CameraEffects
