#pragma once
// The first-run privacy panel: agreeing tells the ad and analytics services the player's
// consent and, on a first run, leads on to the avatar choice; the policy button opens the
// policy page in the browser; closing leaves the first run where it was.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Button.h"

namespace engine {
class SceneObject;
}

namespace game {

class PrivacyPolicy : public engine::Component {
public:
    engine::Ref<engine::Button> agree;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Button> visitPolicy;
    engine::Ref<engine::SceneObject> panel;

    // Binds the three buttons.
    void OnStart() override;
    void Agree();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("agree", &PrivacyPolicy::agree);
        v.Field("close", &PrivacyPolicy::close);
        v.Field("visitPolicy", &PrivacyPolicy::visitPolicy);
        v.Field("panel", &PrivacyPolicy::panel);
    }
};

}  // namespace game
