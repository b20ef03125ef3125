#pragma once
// The bones of a humanoid body, and the avatar that maps them to the child objects of an
// animated model by name.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Enum.h"

namespace engine {

enum class HumanBone : int32_t {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    LeftToes = 19,
    RightToes = 20,
    LeftEye = 21,
    RightEye = 22,
    Jaw = 23,
    UpperChest = 24,
};
inline constexpr int kHumanBoneCount = 25;

inline constexpr EnumEntry<HumanBone> kHumanBoneNames[] = {
    {HumanBone::Hips, "Hips"},
    {HumanBone::LeftUpperLeg, "LeftUpperLeg"},
    {HumanBone::RightUpperLeg, "RightUpperLeg"},
    {HumanBone::LeftLowerLeg, "LeftLowerLeg"},
    {HumanBone::RightLowerLeg, "RightLowerLeg"},
    {HumanBone::LeftFoot, "LeftFoot"},
    {HumanBone::RightFoot, "RightFoot"},
    {HumanBone::Spine, "Spine"},
    {HumanBone::Chest, "Chest"},
    {HumanBone::Neck, "Neck"},
    {HumanBone::Head, "Head"},
    {HumanBone::LeftShoulder, "LeftShoulder"},
    {HumanBone::RightShoulder, "RightShoulder"},
    {HumanBone::LeftUpperArm, "LeftUpperArm"},
    {HumanBone::RightUpperArm, "RightUpperArm"},
    {HumanBone::LeftLowerArm, "LeftLowerArm"},
    {HumanBone::RightLowerArm, "RightLowerArm"},
    {HumanBone::LeftHand, "LeftHand"},
    {HumanBone::RightHand, "RightHand"},
    {HumanBone::LeftToes, "LeftToes"},
    {HumanBone::RightToes, "RightToes"},
    {HumanBone::LeftEye, "LeftEye"},
    {HumanBone::RightEye, "RightEye"},
    {HumanBone::Jaw, "Jaw"},
    {HumanBone::UpperChest, "UpperChest"},
};
constexpr std::span<const EnumEntry<HumanBone>> EnumMembers(HumanBone) { return kHumanBoneNames; }

// Which child object plays each bone. Without an avatar file a bone is the first descendant
// named like the bone ("LeftUpperArm"). An avatar file content/Animation/Avatars/<name>.json
// renames bones: { "bones": { "Hips": "mixamorig:Hips", "Head": "head" } }; bones it does not
// list keep their own names.
struct Avatar {
    std::string name;  // "" for the default avatar
    std::array<std::string, kHumanBoneCount> boneNames;

    const std::string& BoneName(HumanBone bone) const { return boneNames[size_t(bone)]; }

    static Avatar Default();
    // The avatar file of that name; the default avatar (logged) when missing or broken.
    static std::shared_ptr<const Avatar> LoadFile(const std::string& name);
};

}  // namespace engine
