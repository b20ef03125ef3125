#pragma once
// The dressing rig of a body that can wear outfits (the hero's model, his ragdoll, the store's
// preview dummy): placeholders where accessory models attach, the renderers of the body
// surfaces, the body's own clothes for places no worn item covers, and the arm bones that the
// arm posing on vehicles uses, taken from the body's humanoid skeleton on creation.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/progress/equipping/SlotRenderer.h"

namespace game {

class StuffHelper : public engine::Component {
public:
    engine::Ref<engine::Transform> HatPlaceholder;
    engine::Ref<engine::Transform> GlassPlaceholder;
    engine::Ref<engine::Transform> MaskPlaceholder;
    engine::Ref<engine::Transform> LeftBraceletPlaceholder;
    engine::Ref<engine::Transform> RightBraceletPlaceholder;
    engine::Ref<engine::Transform> LeftHucklePlaceholder;
    engine::Ref<engine::Transform> RightHucklePlaceholder;
    engine::Ref<engine::Transform> LeftPalmPlaceholder;
    engine::Ref<engine::Transform> RightPalmPlaceholder;
    engine::Ref<engine::Transform> LeftToePlaceholder;
    engine::Ref<engine::Transform> RightToePlaceholder;
    SlotRenderer SlotRenderers;
    std::vector<engine::Ref<GameItemClothes>> DefaultClotheses;
    engine::Ref<engine::Transform> LeftUpperArm;
    engine::Ref<engine::Transform> LeftForeArm;
    engine::Ref<engine::Transform> RightUpperArm;
    engine::Ref<engine::Transform> RightForeArm;
    engine::Ref<engine::Transform> LeftHand;
    engine::Ref<engine::Transform> RightHand;

    // The placeholder of Hat to RightToe; none for the body surfaces.
    engine::Transform* GetPlaceholder(SkinSlot slot) const;

    // The arm bones from the body's animator ("Bones Missing For moto specific: " + the
    // object's name without one).
    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("HatPlaceholder", &StuffHelper::HatPlaceholder);
        v.Field("GlassPlaceholder", &StuffHelper::GlassPlaceholder);
        v.Field("MaskPlaceholder", &StuffHelper::MaskPlaceholder);
        v.Field("LeftBraceletPlaceholder", &StuffHelper::LeftBraceletPlaceholder);
        v.Field("RightBraceletPlaceholder", &StuffHelper::RightBraceletPlaceholder);
        v.Field("LeftHucklePlaceholder", &StuffHelper::LeftHucklePlaceholder);
        v.Field("RightHucklePlaceholder", &StuffHelper::RightHucklePlaceholder);
        v.Field("LeftPalmPlaceholder", &StuffHelper::LeftPalmPlaceholder);
        v.Field("RightPalmPlaceholder", &StuffHelper::RightPalmPlaceholder);
        v.Field("LeftToePlaceholder", &StuffHelper::LeftToePlaceholder);
        v.Field("RightToePlaceholder", &StuffHelper::RightToePlaceholder);
        v.Field("SlotRenderers", &StuffHelper::SlotRenderers);
        v.Field("DefaultClotheses", &StuffHelper::DefaultClotheses);
        v.Field("LeftUpperArm", &StuffHelper::LeftUpperArm);
        v.Field("LeftForeArm", &StuffHelper::LeftForeArm);
        v.Field("RightUpperArm", &StuffHelper::RightUpperArm);
        v.Field("RightForeArm", &StuffHelper::RightForeArm);
        v.Field("LeftHand", &StuffHelper::LeftHand);
        v.Field("RightHand", &StuffHelper::RightHand);
    }
};

}  // namespace game
