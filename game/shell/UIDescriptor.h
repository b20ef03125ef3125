#pragma once
// The HUD's tooltip: a text shown next to an interface element for a few seconds of real
// time, on the side of the element that faces the screen centre. One per game interface.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace game {

class UIDescriptor : public engine::Component {
public:
    // Shown while a tooltip is up.
    engine::Ref<engine::RectLayout> Container;
    engine::Ref<engine::Text> DescriptionText;
    // Its own rectangle, found at creation.
    engine::Ref<engine::RectLayout> myRectTransform;

    // The last one created, while it lives.
    static UIDescriptor* Instance() { return instance.Live(); }

    // Places the tooltip diagonally next to `target`, writes the text and hides it again
    // after `showedTime` seconds of real time.
    void ShowInfo(engine::RectLayout* target, const std::string& description, float showedTime);
    void HideInfo();

    void OnCreate() override;
    void OnDisable() override { HideInfo(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Container", &UIDescriptor::Container);
        v.Field("DescriptionText", &UIDescriptor::DescriptionText);
    }

private:
    engine::Routine HideAfter(float seconds);

    static inline engine::Ref<UIDescriptor> instance;
    engine::RoutineHandle pendingHide{};
};

}  // namespace game
