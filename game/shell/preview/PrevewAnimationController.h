#pragma once
// The preview dummy's pose: the integer animator parameter "AnimationType" selects the pose
// state; a pose is written only when it changes.

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/shell/PreviewPositions.h"

namespace game {

class PrevewAnimationController : public engine::Component {
public:
    using PreviewAnimType = game::PreviewAnimType;
    static constexpr const char* AnimationTypeParameter = "AnimationType";

    engine::Ref<engine::Animator> animator;
    PreviewAnimType currenAnimType = PreviewAnimType::None;
    int32_t animationStateHash = 0;
    PreviewAnimType animationToPlay = PreviewAnimType::Rifle;

    void SetPreviewAnimation(PreviewAnimType type);

    // Takes the animator and the pose it starts in.
    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("animationToPlay", &PrevewAnimationController::animationToPlay);
    }
};

}  // namespace game
