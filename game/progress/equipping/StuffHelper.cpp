/*
 * Resolves outfit places to parts of one body and collects that body's arm bones. GetRenderer
 * covers the surfaces and GetPlaceholder the attachment points, and each returns null for the
 * other's slots. StuffManager relies on those nulls to pass over places it cannot draw. OnCreate
 * fills the bone references from the Animator on the same object, so they are to be read only
 * after creation.
 */
#include "game/progress/equipping/StuffHelper.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::StuffHelper, "StuffHelper");

namespace game {

// Null has two sources: a slot without a case here, or a case whose reference currently yields no
// renderer. Callers have to test for it either way.
engine::SkinnedMeshRenderer* SlotRenderer::GetRenderer(SkinSlot slot) const {
    switch (slot) {
        case SkinSlot::Head: return HeadRenderer.Get();
        case SkinSlot::Face: return FaceRenderer.Get();
        case SkinSlot::Body: return BodyRenderer.Get();
        case SkinSlot::Arms: return ArmsRenderer.Get();
        case SkinSlot::Forearms: return ForearmsRenderer.Get();
        case SkinSlot::Hands: return HandsRenderer.Get();
        case SkinSlot::Thighs: return ThighsRenderer.Get();
        case SkinSlot::Shins: return ShinsRenderer.Get();
        case SkinSlot::Foots: return FootsRenderer.Get();
        case SkinSlot::ExternalBody: return ExternalBodyRenderer.Get();
        case SkinSlot::ExternalFoots: return ExternalFootsRenderer.Get();
        default: return nullptr;
    }
}

// The counterpart of GetRenderer for slots from 100 on; a body surface such as Head falls to the
// default and gives null.
engine::Transform* StuffHelper::GetPlaceholder(SkinSlot slot) const {
    switch (slot) {
        case SkinSlot::Hat: return HatPlaceholder.Get();
        case SkinSlot::Glass: return GlassPlaceholder.Get();
        case SkinSlot::Mask: return MaskPlaceholder.Get();
        case SkinSlot::LeftBracelet: return LeftBraceletPlaceholder.Get();
        case SkinSlot::RightBracelet: return RightBraceletPlaceholder.Get();
        case SkinSlot::LeftHuckle: return LeftHucklePlaceholder.Get();
        case SkinSlot::RightHuckle: return RightHucklePlaceholder.Get();
        case SkinSlot::LeftPalm: return LeftPalmPlaceholder.Get();
        case SkinSlot::RightPalm: return RightPalmPlaceholder.Get();
        case SkinSlot::LeftToe: return LeftToePlaceholder.Get();
        case SkinSlot::RightToe: return RightToePlaceholder.Get();
        default: return nullptr;
    }
}

void StuffHelper::OnCreate() {
    const engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Error("Bones Missing For moto specific: " + Owner().Name());
        return;
    }
    // From here the animator's bones replace whatever the six references held before. The early
    // return above leaves them as they were.
    LeftUpperArm.Reset(animator->GetBoneTransform(engine::HumanBone::LeftUpperArm));
    LeftForeArm.Reset(animator->GetBoneTransform(engine::HumanBone::LeftLowerArm));
    RightUpperArm.Reset(animator->GetBoneTransform(engine::HumanBone::RightUpperArm));
    RightForeArm.Reset(animator->GetBoneTransform(engine::HumanBone::RightLowerArm));
    LeftHand.Reset(animator->GetBoneTransform(engine::HumanBone::LeftHand));
    RightHand.Reset(animator->GetBoneTransform(engine::HumanBone::RightHand));
}

}  // namespace game
