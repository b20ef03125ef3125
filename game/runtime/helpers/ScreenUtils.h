#pragma once
// Interface sizes relative to the screen the layouts were drawn for (1920 × 1080, 160 dpi).

namespace game::ScreenUtils {

inline constexpr float EthalonWidth = 1920.f;
inline constexpr float EthalonHeight = 1080.f;

// (screen height + screen width) / 3000: 1 on the reference screen.
float ScaleRatio();
// Screen dpi / 160, or 1 when the dpi is unknown (0).
float DpxRatio();

}  // namespace game::ScreenUtils
