#pragma once
// The touch-control host's view of one finger: where it went down, where it is, how far it
// moved since it last counted as moving, and a status that outlives the engine's touch by one
// frame (a finger that vanished without an end is reported as ended first).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace game {

enum class TouchStatus : int32_t { Invalid = 0, Start = 1, Stationary = 2, Moving = 3, End = 4 };
inline constexpr engine::EnumEntry<TouchStatus> kTouchStatusNames[] = {{TouchStatus::Invalid, "Invalid"},
                                                                       {TouchStatus::Start, "Start"},
                                                                       {TouchStatus::Stationary, "Stationary"},
                                                                       {TouchStatus::Moving, "Moving"},
                                                                       {TouchStatus::End, "End"}};
constexpr std::span<const engine::EnumEntry<TouchStatus>> EnumMembers(TouchStatus) { return kTouchStatusNames; }

class SimTouch {
public:
    enum class MouseStatus : int32_t { StartDown = 0, Down = 1, Up = 2, None = 3 };

    // The key that adds the second finger of a mouse simulation.
    static constexpr engine::KeyCode SimulationKey = engine::KeyCode::LeftAlt;

    int FingerId = 0;
    engine::Vec2 Position{0.f};
    engine::Vec2 StartPosition{0.f};
    engine::Vec2 DeltaPosition{0.f};
    TouchStatus Status = TouchStatus::Invalid;
    int TapCount = 0;
    float DeltaTime = 0;
    float TapTimeWindow = 0.3f;
    float PressTime = 0;       // seconds held
    float MoveThreshold = 0.5f;  // pixels

    explicit SimTouch(int fingerId = 0) : FingerId(fingerId) {}

    // Follows the engine's touch of this finger (null when the finger is not on the screen).
    void UpdateTouchInput(const engine::Touch* touch, float frameTime);

private:
    engine::Vec2 lastPosition{0.f};
    float tapTimeout = 0;
    MouseStatus lastMouseStatus = MouseStatus::None;
};

class TouchProcessor {
public:
    // The fingers the touch-control host follows.
    static constexpr int HostTouchCount = 2;

    // Fingers 0 .. count - 1.
    explicit TouchProcessor(int count);

    // Every tracked finger follows the current world's touches.
    void ScanInput();
    // Touches whose status is not Invalid.
    int GetActiveTouchCount() const;

    std::vector<SimTouch> touches;
};

}  // namespace game
