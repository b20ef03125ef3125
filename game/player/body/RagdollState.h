#pragma once
// Where a knocked-down body stands: lying limp, blending back into the animation, or
// animated again while it plays its get-up.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class RagdollState : int32_t {
    Animated = 0,
    Ragdolled = 1,
    BlendToAnim = 2,
};

inline constexpr engine::EnumEntry<RagdollState> kRagdollStateNames[] = {
    {RagdollState::Animated, "Animated"},
    {RagdollState::Ragdolled, "Ragdolled"},
    {RagdollState::BlendToAnim, "BlendToAnim"},
};
constexpr std::span<const engine::EnumEntry<RagdollState>> EnumMembers(RagdollState) { return kRagdollStateNames; }

}  // namespace game
