#pragma once
// The panel that tells what a finished mission or an unlocked achievement paid: a header and
// one line per reward part. It keeps play paused from showing to hiding; its close button
// hides it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/missions/UniversalReward.h"

namespace game {

class QwestCompletePanel : public engine::Component {
public:
    static constexpr const char* PauseToken = "QwestCompletePanel";

    float DeactivateDelay = 0.f;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<engine::SceneObject> MissionCompletePanel;
    engine::Ref<engine::SceneObject> ContentContainer;
    // Pooled line templates: a text element, and an image element.
    engine::Ref<engine::SceneObject> LineWithTextSample;
    engine::Ref<engine::SceneObject> LineWithImageSample;
    engine::Ref<engine::Text> HeaderText;
    // Hides the panel.
    engine::Ref<engine::Button> CloseButton;
    // Whether this panel paused play, and whether it shows.
    bool timeWasFreezed = false;
    bool rewardShow = false;

    // The registered panel; throws "Qwest Complete Panel Not Find" without one.
    static QwestCompletePanel& Instance();
    static QwestCompletePanel* InstanceOrNull() { return instance.Live(); }

    // Shows the header and the reward's lines and pauses play; a reward with nothing to give
    // shows nothing.
    void ShowCompletedQwestInfo(const std::string& headerMessage, const UniversalReward& reward);
    void HideQwestInfo();
    // A routine that ends once the panel's group has faded to half or less (at once without a
    // group), looked at the end of each frame.
    engine::Routine HideEnumerator();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DeactivateDelay", &QwestCompletePanel::DeactivateDelay);
        v.Field("CanvasGroup", &QwestCompletePanel::CanvasGroup);
        v.Field("MissionCompletePanel", &QwestCompletePanel::MissionCompletePanel);
        v.Field("ContentContainer", &QwestCompletePanel::ContentContainer);
        v.Field("LineWithTextSample", &QwestCompletePanel::LineWithTextSample);
        v.Field("LineWithImageSample", &QwestCompletePanel::LineWithImageSample);
        v.Field("HeaderText", &QwestCompletePanel::HeaderText);
        v.Field("CloseButton", &QwestCompletePanel::CloseButton);
        v.Method("HideQwestInfo", &QwestCompletePanel::HideQwestInfo);
    }

private:
    engine::SceneObject* AddLine(engine::SceneObject* sample);
    void AddText(const std::string& text, const engine::Color& color);
    static inline engine::Ref<QwestCompletePanel> instance;
    bool bound = false;
};

}  // namespace game
