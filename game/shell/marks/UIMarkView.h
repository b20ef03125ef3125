#pragma once
// A screen mark as drawn: its rectangle, its picture and a fade group that shows or hides it
// without switching it off. The full mark also pulses between two colours on a curve of real
// time (so it keeps pulsing while play is paused) and carries a distance label in metres.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace game {

class UIMarkViewBase : public engine::Component {
public:
    engine::Ref<engine::RectLayout> m_Rect;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;

    // The mark's rectangle, found on its object on first use.
    engine::RectLayout* Rect();
    engine::Color IconColor() const;
    void SetIconColor(const engine::Color& color);
    void SetIconSprite(engine::SpritePtr picture);
    // Group alpha 0 when hiding, 1 when showing.
    void Hide(bool hide);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("m_Rect", &UIMarkViewBase::m_Rect);
        v.Field("m_Image", &UIMarkViewBase::m_Image);
        v.Field("m_CanvasGroup", &UIMarkViewBase::m_CanvasGroup);
    }
};

class UIMarkView : public UIMarkViewBase {
public:
    engine::Ref<engine::Text> m_DistanceLabel;
    engine::Color m_ColorA = engine::Color::white;
    engine::Color m_ColorB = engine::Color::white;
    // Read over its own length again and again: the pulse repeats.
    engine::Curve m_Curve;
    int32_t lastDistance = 0;

    // Writes the whole metres of `dist` followed by " M", only when they changed.
    void UpdateDistanceLabel(float dist);
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        UIMarkViewBase::DescribeFields(v);
        v.Field("m_DistanceLabel", &UIMarkView::m_DistanceLabel);
        v.Field("m_ColorA", &UIMarkView::m_ColorA);
        v.Field("m_ColorB", &UIMarkView::m_ColorB);
        v.Field("m_Curve", &UIMarkView::m_Curve);
    }
};

}  // namespace game
