#pragma once
// Plain enumerations of the physics layer: how forces are applied, which axes of a body are
// frozen, whether queries see triggers, and how two materials combine.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// How AddForce and AddTorque treat their argument.
//   Force: mass-dependent, spread over the next step (dv = F / m * dt).
//   Acceleration: mass-independent, spread over the next step (dv = a * dt).
//   Impulse: mass-dependent, at once (dv = J / m).
//   VelocityChange: mass-independent, at once (dv = v).
enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
inline constexpr EnumEntry<ForceMode> kForceModeNames[] = {{ForceMode::Force, "Force"},
                                                           {ForceMode::Impulse, "Impulse"},
                                                           {ForceMode::VelocityChange, "VelocityChange"},
                                                           {ForceMode::Acceleration, "Acceleration"}};
constexpr std::span<const EnumEntry<ForceMode>> EnumMembers(ForceMode) { return kForceModeNames; }

// Axes of a body that the simulation may not move or turn (world axes). Flags combine.
enum class BodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline constexpr EnumEntry<BodyConstraints> kBodyConstraintsNames[] = {
    {BodyConstraints::None, "None"},
    {BodyConstraints::FreezePositionX, "FreezePositionX"},
    {BodyConstraints::FreezePositionY, "FreezePositionY"},
    {BodyConstraints::FreezePositionZ, "FreezePositionZ"},
    {BodyConstraints::FreezePosition, "FreezePosition"},
    {BodyConstraints::FreezeRotationX, "FreezeRotationX"},
    {BodyConstraints::FreezeRotationY, "FreezeRotationY"},
    {BodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    {BodyConstraints::FreezeRotation, "FreezeRotation"},
    {BodyConstraints::FreezeAll, "FreezeAll"},
};
constexpr std::span<const EnumEntry<BodyConstraints>> EnumMembers(BodyConstraints) { return kBodyConstraintsNames; }

constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return BodyConstraints(int32_t(a) | int32_t(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
    return BodyConstraints(int32_t(a) & int32_t(b));
}
constexpr BodyConstraints operator~(BodyConstraints a) { return BodyConstraints(~int32_t(a) & 126); }
constexpr bool HasFlag(BodyConstraints set, BodyConstraints flag) { return (int32_t(set) & int32_t(flag)) == int32_t(flag); }

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::QueriesHitTriggers.
enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };
inline constexpr EnumEntry<QueryTriggerInteraction> kQueryTriggerInteractionNames[] = {
    {QueryTriggerInteraction::UseGlobal, "UseGlobal"},
    {QueryTriggerInteraction::Ignore, "Ignore"},
    {QueryTriggerInteraction::Collide, "Collide"}};
constexpr std::span<const EnumEntry<QueryTriggerInteraction>> EnumMembers(QueryTriggerInteraction) {
    return kQueryTriggerInteractionNames;
}

// How the friction or bounciness of two touching materials combine. When the two materials
// ask for different modes the stronger wins: Maximum, then Multiply, then Minimum, then Average.
enum class MaterialCombine : int32_t { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };
inline constexpr EnumEntry<MaterialCombine> kMaterialCombineNames[] = {{MaterialCombine::Average, "Average"},
                                                                       {MaterialCombine::Multiply, "Multiply"},
                                                                       {MaterialCombine::Minimum, "Minimum"},
                                                                       {MaterialCombine::Maximum, "Maximum"}};
constexpr std::span<const EnumEntry<MaterialCombine>> EnumMembers(MaterialCombine) { return kMaterialCombineNames; }

// The local axis a capsule's length runs along.
enum class CapsuleDirection : int32_t { X = 0, Y = 1, Z = 2 };
inline constexpr EnumEntry<CapsuleDirection> kCapsuleDirectionNames[] = {
    {CapsuleDirection::X, "X"}, {CapsuleDirection::Y, "Y"}, {CapsuleDirection::Z, "Z"}};
constexpr std::span<const EnumEntry<CapsuleDirection>> EnumMembers(CapsuleDirection) { return kCapsuleDirectionNames; }

// Constraints are flags: a content file gives a member name, a list of names, or the number.
template <>
struct FieldCodec<BodyConstraints> : NoRemap {
    static bool Read(const Json& j, BodyConstraints& out, LoadContext& ctx);
    static Json Write(BodyConstraints v);
};

}  // namespace engine
