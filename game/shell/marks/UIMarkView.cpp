/*
 * Drives a mark's picture, fade group and label, skipping whichever of them is not set. In
 * UIMarkView, OnFrame writes the icon colour every frame, so a colour set from outside through
 * SetIconColor lasts only until then.
 */
#include "game/shell/marks/UIMarkView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(game::UIMarkViewBase, "UIMarkViewBase");
ENGINE_REGISTER_COMPONENT(game::UIMarkView, "UIMarkView");

namespace game {

engine::RectLayout* UIMarkViewBase::Rect() {
    // The lookup is repeated on each call until a rectangle is found, then the stored reference
    // serves.
    if (!m_Rect) m_Rect.Reset(GetComponent<engine::RectLayout>());
    return m_Rect.Get();
}

engine::Color UIMarkViewBase::IconColor() const {
    engine::Image* image = m_Image.Get();
    return image ? image->GetColor() : engine::Color::white;
}

void UIMarkViewBase::SetIconColor(const engine::Color& color) {
    if (engine::Image* image = m_Image.Get()) image->SetColor(color);
}

void UIMarkViewBase::SetIconSprite(engine::SpritePtr picture) {
    if (engine::Image* image = m_Image.Get()) image->SetSprite(std::move(picture));
}

void UIMarkViewBase::Hide(bool hide) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->Alpha = hide ? 0.f : 1.f;
}

void UIMarkView::UpdateDistanceLabel(float dist) {
    // Whole metres, kept within the label's integer (a far or broken distance does not wrap).
    const double whole = std::isfinite(dist) ? std::clamp(std::trunc(double(dist)), -2147483648.0, 2147483647.0) : 0.0;
    // The fraction is dropped, not rounded: 12.9 gives 12, and an infinite or NaN distance gives
    // 0.
    const int32_t metres = int32_t(whole);
    if (metres == lastDistance) return;
    lastDistance = metres;
    if (engine::Text* label = m_DistanceLabel.Get()) label->SetText(std::to_string(metres) + " M");
}

void UIMarkView::OnFrame() {
    float t = float(engine::Time::UnscaledTime());
    if (!m_Curve.keys().empty()) {
        const float start = m_Curve.keys().front().time, length = m_Curve.keys().back().time - start;
        // With keys from 1 to 3 seconds, a time of 7.5 becomes 1 + fmod(6.5, 2) = 1.5. A curve
        // with a single key has length 0 and skips this, as fmod by zero gives NaN.
        if (length > 0.f) t = start + std::fmod(t - start, length);
    }
    // The clamp keeps a curve that overshoots from pushing the colour past either end; 0.25 gives
    // a quarter of the way from m_ColorA to m_ColorB.
    const float c = std::clamp(m_Curve.Evaluate(t), 0.f, 1.f);
    SetIconColor(m_ColorA + (m_ColorB - m_ColorA) * c);
}

}  // namespace game
