/*
 * Holds how one item is presented in the store preview, as plain data with defaults that apply
 * until fields are filled in. DescribeFields pairs each member with its text name, which is how a
 * generic visitor reaches the record without knowing its layout.
 */
#pragma once
// An item's preview record: the model the store shows, where its camera, dummy and item stand,
// and the dummy's pose.

#include <glm/vec3.hpp>

#include "engine/core/MathFieldCodecs.h"
#include "engine/core/RefCodec.h"
#include "game/shell/PreviewPositions.h"

namespace game {

struct PreviewVariables {
    engine::TemplateRef PreviewModel;
    PreviewCameraPositions CameraPosition = PreviewCameraPositions::Weaponry;
    float AdditionalCameraDistance = 0.f;
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::Weaponry;
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    glm::vec3 PositionOffset{0.f};
    PreviewAnimType PreviewAnimation = PreviewAnimType::Idle;

    // The visitor V decides what happens to a field. A member added to the struct stays unknown to
    // visitors until it has a line here.
    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PreviewModel", &PreviewVariables::PreviewModel);
        v.Field("CameraPosition", &PreviewVariables::CameraPosition);
        v.Field("AdditionalCameraDistance", &PreviewVariables::AdditionalCameraDistance);
        v.Field("DummyPosition", &PreviewVariables::DummyPosition);
        v.Field("ItemPosition", &PreviewVariables::ItemPosition);
        v.Field("PositionOffset", &PreviewVariables::PositionOffset);
        v.Field("PreviewAnimation", &PreviewVariables::PreviewAnimation);
    }
};

}  // namespace game
