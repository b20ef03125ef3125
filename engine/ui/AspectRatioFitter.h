/*
 * Declares the fitter as both a component and a layout controller: LayoutSelf applies the ratio,
 * and TakeSettings tells whether the settings differ from those last taken. Mode and AspectRatio
 * are public and written without a setter, so changes are found by comparing them with private
 * copies.
 */
#pragma once
// Keeps its element at a width-to-height ratio: one side follows the other, or the element
// fits inside (or covers) its parent, centred.

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/ui/RectLayout.h"

namespace engine {

enum class AspectMode : int32_t {
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4
};
inline constexpr EnumEntry<AspectMode> kAspectModeNames[] = {{AspectMode::None, "None"},
                                                             {AspectMode::WidthControlsHeight, "WidthControlsHeight"},
                                                             {AspectMode::HeightControlsWidth, "HeightControlsWidth"},
                                                             {AspectMode::FitInParent, "FitInParent"},
                                                             {AspectMode::EnvelopeParent, "EnvelopeParent"}};
// The argument only picks the overload for this enum; its value is not used.
constexpr std::span<const EnumEntry<AspectMode>> EnumMembers(AspectMode) { return kAspectModeNames; }

class AspectRatioFitter : public Component, public LayoutController {
public:
    AspectMode Mode = AspectMode::None;
    // At zero or below, LayoutSelf does nothing in any mode.
    float AspectRatio = 1.f;  // width over height

    void LayoutSelf(RectLayout& self) override;
    bool TakeSettings() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AspectMode", &AspectRatioFitter::Mode);
        v.Field("AspectRatio", &AspectRatioFitter::AspectRatio);
    }

private:
    AspectMode takenMode_ = AspectMode::None;
    // Differs from the default ratio of 1, so the first TakeSettings reports a change even with
    // the mode still None.
    float takenRatio_ = -1.f;
};

}  // namespace engine
