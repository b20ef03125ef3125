#pragma once
// The pulsing warning over the game view ("You are too hight...", "You are drowning."): a
// panel with a message whose image fades between two alphas while it is shown. One per game
// scene; a second warning while one is shown keeps the first message.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

class DangerIndicator : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::Text> Text;
    // Seconds of one fade, and the alphas it fades between.
    float Duration = 1.f;
    float MaxAlpha = 1.f;
    float MinAlpha = 0.f;
    bool IsActive = false;

    // The stored indicator, else the first one in the scene (stored); null without one.
    static DangerIndicator* Instance();

    // Shows the panel with the message, unless it is shown already.
    void Activate(const std::string& message);
    // Hides the panel when it is shown.
    void Deactivate();

    // Stores itself when no indicator is stored, finds the panel's image and starts hidden.
    void OnCreate() override;
    // The pulse while shown.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Panel", &DangerIndicator::Panel);
        v.Field("Text", &DangerIndicator::Text);
        v.Field("Duration", &DangerIndicator::Duration);
        v.Field("MaxAlpha", &DangerIndicator::MaxAlpha);
        v.Field("MinAlpha", &DangerIndicator::MinAlpha);
        v.Field("IsActive", &DangerIndicator::IsActive);
    }

private:
    // Starts a fade of the image's alpha to `target` over Duration.
    void FadeTo(float target);

    static inline engine::Ref<DangerIndicator> instance;
    engine::Ref<engine::Image> panelImage;
    // Direction of the next fade.
    bool increase = true;
    bool fading = false;
    float fadeFrom = 0.f;
    float fadeTarget = 0.f;
    float fadeElapsed = 0.f;
};

}  // namespace game
