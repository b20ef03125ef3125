/*
 * Computes interface scale factors from the current screen's size and dpi.
 */
#include "game/runtime/helpers/ScreenUtils.h"

#include "engine/input/Input.h"

namespace game::ScreenUtils {

// A 1280 × 720 screen gives 2000 / 3000, about 0.67.
float ScaleRatio() {
    return (float(engine::Screen::Height()) + float(engine::Screen::Width())) / (EthalonWidth + EthalonHeight);
}

float DpxRatio() {
    const float dpi = engine::Screen::Dpi();
    return dpi == 0.f ? 1.f : dpi / 160.f;
}

}  // namespace game::ScreenUtils
