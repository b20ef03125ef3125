/*
 * Groups the references to a body's surface renderers so that a SkinSlot can be turned into the
 * mesh that draws it. StuffHelper holds one of these per body. StuffManager asks GetRenderer for a
 * slot, then shows clothes on that renderer or switches its object off; a null answer means there
 * is nothing to draw for the slot.
 */
#pragma once
// The skinned-mesh renderers of a dressable body, one per body surface an outfit can cover.

#include "engine/core/Object.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/progress/equipping/SkinSlot.h"

namespace game {

// Adding a surface takes three matching changes: the member, its line in DescribeFields and its
// case in GetRenderer.
struct SlotRenderer {
    engine::Ref<engine::SkinnedMeshRenderer> HeadRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> FaceRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> BodyRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> ArmsRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> ForearmsRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> HandsRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> ThighsRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> ShinsRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> FootsRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> ExternalBodyRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> ExternalFootsRenderer;

    // The renderer of Head to ExternalFoots; none for ExternalForearms and every other slot.
    engine::SkinnedMeshRenderer* GetRenderer(SkinSlot slot) const;

    // Pairs each reference with its text name for a generic visitor; a renderer without a line
    // here is not offered to it.
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("HeadRenderer", &SlotRenderer::HeadRenderer);
        v.Field("FaceRenderer", &SlotRenderer::FaceRenderer);
        v.Field("BodyRenderer", &SlotRenderer::BodyRenderer);
        v.Field("ArmsRenderer", &SlotRenderer::ArmsRenderer);
        v.Field("ForearmsRenderer", &SlotRenderer::ForearmsRenderer);
        v.Field("HandsRenderer", &SlotRenderer::HandsRenderer);
        v.Field("ThighsRenderer", &SlotRenderer::ThighsRenderer);
        v.Field("ShinsRenderer", &SlotRenderer::ShinsRenderer);
        v.Field("FootsRenderer", &SlotRenderer::FootsRenderer);
        v.Field("ExternalBodyRenderer", &SlotRenderer::ExternalBodyRenderer);
        v.Field("ExternalFootsRenderer", &SlotRenderer::ExternalFootsRenderer);
    }
};

}  // namespace game
