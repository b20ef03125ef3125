#pragma once
// The interface shown while a cutscene plays: it stands in for the game interface through the
// scene's panel manager, and its image is what the fades colour.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Image.h"
#include "game/shell/MenuPanelManager.h"

namespace game {

class CutscenePanel : public engine::Component {
public:
    engine::Ref<engine::Animator> CutsceneAnimator;
    engine::Ref<engine::Animator> mainAnimator;
    engine::Ref<MenuPanelManager> MenuManager;

    // The last one created, while it lives.
    static CutscenePanel* Instance() { return instance.Live(); }

    void OnCreate() override { instance.Reset(this); }

    // The cutscene panel in place of the panel shown.
    void Open();
    // The game interface back, unless another panel has replaced the cutscene's meanwhile.
    void Close();
    // The image the fades colour: the cutscene panel's, else one on this object.
    engine::Image* PanelImage() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CutsceneAnimator", &CutscenePanel::CutsceneAnimator);
        v.Field("mainAnimator", &CutscenePanel::mainAnimator);
        v.Field("MenuManager", &CutscenePanel::MenuManager);
        v.Method("Open", &CutscenePanel::Open);
        v.Method("Close", &CutscenePanel::Close);
    }

private:
    static inline engine::Ref<CutscenePanel> instance;
};

}  // namespace game
