/*
 * Works out one side of the rectangle from the other, or both from the parent's size; a ratio of
 * zero or less leaves the rectangle alone.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AspectRatioFitter, "UI.AspectRatioFitter");

bool AspectRatioFitter::TakeSettings() {
    // A change is reported once, because the values just seen become those the next call compares
    // with.
    const bool changed = Mode != takenMode_ || AspectRatio != takenRatio_;
    takenMode_ = Mode;
    takenRatio_ = AspectRatio;
    return changed;
}

void AspectRatioFitter::LayoutSelf(RectLayout& self) {
    if (AspectRatio <= 0) return;
    switch (Mode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            self.SetSizeWithCurrentAnchors(RectAxis::Vertical, self.Size().x / AspectRatio);
            return;
        case AspectMode::HeightControlsWidth:
            self.SetSizeWithCurrentAnchors(RectAxis::Horizontal, self.Size().y * AspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectLayout* parent = self.ParentRect();
            if (!parent) return;
            const Vec2 p = parent->Size();
            if (p.y <= 0) return;
            const bool widerThanParent = AspectRatio > p.x / p.y;
            // For a ratio of 2 in a 100 by 100 parent, fitting takes the width and gives 100 by
            // 50, while enveloping takes the height and gives 200 by 100.
            const bool fitWidth = Mode == AspectMode::FitInParent ? widerThanParent : !widerThanParent;
            const Vec2 want = fitWidth ? Vec2(p.x, p.x / AspectRatio) : Vec2(p.y * AspectRatio, p.y);
            self.SetAnchors(Vec2(0.f), Vec2(1.f));
            // With the anchors spread over the parent, the delta is the difference from its size:
            // 100 by 50 in 100 by 100 is (0, -50).
            self.SetSizeDelta(want - p);
            self.SetAnchoredPosition(Vec2(0.f));
            return;
        }
    }
}

}  // namespace engine
