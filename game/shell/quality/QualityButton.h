#pragma once
// One of the settings screen's four quality buttons: it shows its "on" object while its level
// is the stored one and its "off" object otherwise, and a press chooses its level.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/shell/QualityLvls.h"

namespace game {

class QualityButton : public engine::Component {
public:
    // Whether the choice also shows the waiting panel.
    bool ApplyNow = false;
    QualityLvls QualityLvl = QualityLvls::Low;
    engine::Ref<engine::SceneObject> OnStateObject;
    engine::Ref<engine::SceneObject> OffStateObject;

    // Bound to the button: chooses the level and logs "Quality_Selected_" and its name.
    void SetQualityLvl();
    void UpdateState();

    void OnCreate() override;
    void OnEnable() override { UpdateState(); }
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ApplyNow", &QualityButton::ApplyNow);
        v.Field("QualityLvl", &QualityButton::QualityLvl);
        v.Field("OnStateObject", &QualityButton::OnStateObject);
        v.Field("OffStateObject", &QualityButton::OffStateObject);
        v.Method("SetQualityLvl", &QualityButton::SetQualityLvl);
    }

private:
    engine::EventHandle subscription;
};

}  // namespace game
