#pragma once
// One tutorial hint: it explains one control of the game scene (`ObjectForActive`) and is
// queued when that control first comes on. A plain hint pauses play while it shows, unless
// play was paused already, and ends with a tap on the panel.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

class TrainingBase : public engine::Component {
public:
    // The pause token a plain hint takes while it shows.
    static constexpr std::string_view PauseOwner = "TrainingHint";

    std::string TrainingName;
    engine::Ref<engine::SceneObject> ObjectForActive;
    std::string ObjectDescription;
    float AdditionalPointerScalling = 0.f;
    bool timeWasFreezed = false;

    virtual std::string GetContinueMessage() const { return "Tap anywhere to continue."; }
    virtual void StartTraining();
    virtual void EndTraining();
    virtual void ClickOnPanel() { EndTraining(); }

    // A paused hint that goes away gives its pause back.
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TrainingName", &TrainingBase::TrainingName);
        v.Field("ObjectForActive", &TrainingBase::ObjectForActive);
        v.Field("ObjectDescription", &TrainingBase::ObjectDescription);
        v.Field("AdditionalPointerScalling", &TrainingBase::AdditionalPointerScalling);
    }

protected:
    void ReleasePause();
};

// A hint for an element that appears later in play; it behaves as a plain hint.
class TrainingOffSceneObject : public TrainingBase {
public:
    template <class V>
    static void DescribeFields(V& v) {
        TrainingBase::DescribeFields(v);
    }
};

}  // namespace game
