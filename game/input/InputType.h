#pragma once
// The kinds of typed input slot that the active input preset fills once per frame, the slot
// groups that can be switched off together, and the kinds of preset.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

// The value is the slot's index; `InputLast` marks the end and is never filled.
enum class InputType : int32_t {
    Pan = 0,          // 2D vector
    Zoom = 1,         // float
    Rotate = 2,       // 2D vector
    Move = 3,         // 2D vector
    Reset = 4,        // bool
    Aim = 5,          // bool
    Fire = 6,         // bool
    Crouch = 7,       // bool
    Walk = 8,         // bool
    Sprint = 9,       // bool
    Jump = 10,        // bool
    Die = 11,         // bool
    WaypointPos = 12, // 3D vector
    ShootRope = 13,   // bool
    MeleeArm = 14,    // bool
    MeleeFoot = 15,   // bool
    Fly = 16,         // bool
    Action = 17,      // bool
    InputLast = 18,
};
inline constexpr int InputSlotCount = 19;

inline constexpr engine::EnumEntry<InputType> kInputTypeNames[] = {
    {InputType::Pan, "Pan"},         {InputType::Zoom, "Zoom"},
    {InputType::Rotate, "Rotate"},   {InputType::Move, "Move"},
    {InputType::Reset, "Reset"},     {InputType::Aim, "Aim"},
    {InputType::Fire, "Fire"},       {InputType::Crouch, "Crouch"},
    {InputType::Walk, "Walk"},       {InputType::Sprint, "Sprint"},
    {InputType::Jump, "Jump"},       {InputType::Die, "Die"},
    {InputType::WaypointPos, "WaypointPos"}, {InputType::ShootRope, "ShootRope"},
    {InputType::MeleeArm, "MeleeArm"}, {InputType::MeleeFoot, "MeleeFoot"},
    {InputType::Fly, "Fly"},         {InputType::Action, "Action"},
    {InputType::InputLast, "InputLast"},
};
constexpr std::span<const engine::EnumEntry<InputType>> EnumMembers(InputType) { return kInputTypeNames; }

// `CameraMove`: slots 0 to 5 (Pan ... Aim); `Character`: 6 to 17 (Fire ... Action); `All`:
// every slot; `None`: no slot.
enum class InputGroup : int32_t { CameraMove = 0, Character = 1, All = 2, None = 3 };
inline constexpr engine::EnumEntry<InputGroup> kInputGroupNames[] = {{InputGroup::CameraMove, "CameraMove"},
                                                                     {InputGroup::Character, "Character"},
                                                                     {InputGroup::All, "All"},
                                                                     {InputGroup::None, "None"}};
constexpr std::span<const engine::EnumEntry<InputGroup>> EnumMembers(InputGroup) { return kInputGroupNames; }

enum class InputPreset : int32_t { ThirdPerson = 0, RTS = 1, RPG = 2, Orbit = 3, FPS = 4, Custom = 5 };
inline constexpr engine::EnumEntry<InputPreset> kInputPresetNames[] = {
    {InputPreset::ThirdPerson, "ThirdPerson"}, {InputPreset::RTS, "RTS"}, {InputPreset::RPG, "RPG"},
    {InputPreset::Orbit, "Orbit"},             {InputPreset::FPS, "FPS"}, {InputPreset::Custom, "Custom"}};
constexpr std::span<const engine::EnumEntry<InputPreset>> EnumMembers(InputPreset) { return kInputPresetNames; }

}  // namespace game
