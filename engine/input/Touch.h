#pragma once
// One finger on the screen as seen in the current frame. Positions are screen pixels with the
// origin at the bottom-left corner.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
inline constexpr EnumEntry<TouchPhase> kTouchPhaseNames[] = {{TouchPhase::Began, "Began"},
                                                             {TouchPhase::Moved, "Moved"},
                                                             {TouchPhase::Stationary, "Stationary"},
                                                             {TouchPhase::Ended, "Ended"},
                                                             {TouchPhase::Canceled, "Canceled"}};
constexpr std::span<const EnumEntry<TouchPhase>> EnumMembers(TouchPhase) { return kTouchPhaseNames; }

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};
    Vec2 startPosition{0.f};  // where the finger went down
    Vec2 deltaPosition{0.f};  // movement since the previous frame
    float deltaTime = 0;      // seconds since the finger last moved (0 on the frame it began)
    int tapCount = 1;         // 2 for the second of two quick taps on one spot, and so on
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
