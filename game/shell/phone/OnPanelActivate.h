#pragma once
// A panel that shows for a moment: shown, it plays its opening sound, and 3.5 s of game time
// later it plays its closing sound and hides itself. Showing it again starts the moment over.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class OnPanelActivate : public engine::Component {
public:
    static constexpr float ShownFor = 3.5f;

    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipHandle OnPanelEnableClip;
    engine::AudioClipHandle OnPanelDisableClip;

    void OnEnable() override;
    // Plays the closing sound and hides the panel.
    void DisablePanel();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("audioSource", &OnPanelActivate::audioSource);
        v.Field("OnPanelEnableClip", &OnPanelActivate::OnPanelEnableClip);
        v.Field("OnPanelDisableClip", &OnPanelActivate::OnPanelDisableClip);
        v.Method("DisablePanel", &OnPanelActivate::DisablePanel);
    }
};

}  // namespace game
