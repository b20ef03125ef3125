#pragma once
// The kinds of camera mode; the camera manager keeps at most one mode per kind.

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Enum.h"

namespace game::Modes {

enum class Type : int32_t {
    ThirdPerson = 0,
    ThirdPersonVehicle = 1,
    RTS = 2,
    RPG = 3,
    LookAt = 4,
    Orbit = 5,
    Dead = 6,
    FPS = 7,
    Debug = 8,
    None = 9,
    Shop = 10,
    Fly = 11,
    ThirdPersonBig = 12,
};

inline constexpr engine::EnumEntry<Type> kTypeNames[] = {
    {Type::ThirdPerson, "ThirdPerson"}, {Type::ThirdPersonVehicle, "ThirdPersonVehicle"},
    {Type::RTS, "RTS"},                 {Type::RPG, "RPG"},
    {Type::LookAt, "LookAt"},           {Type::Orbit, "Orbit"},
    {Type::Dead, "Dead"},               {Type::FPS, "FPS"},
    {Type::Debug, "Debug"},             {Type::None, "None"},
    {Type::Shop, "Shop"},               {Type::Fly, "Fly"},
    {Type::ThirdPersonBig, "ThirdPersonBig"},
};
constexpr std::span<const engine::EnumEntry<Type>> EnumMembers(Type) { return kTypeNames; }

// The member name; the number for a value that is no member.
inline std::string Name(Type type) {
    const char* name = engine::EnumName(type);
    return name ? std::string(name) : std::to_string(static_cast<int32_t>(type));
}

}  // namespace game::Modes
