#pragma once
// The fingers on the screen, fed by the platform or by a script (a test, the city runner) and
// advanced once per frame. A finger's phase changes at most once per frame: a finger that goes
// down and up before one frame begins is seen as Began in that frame and Ended in the next.
// Ended and cancelled fingers leave the list at the following frame begin.

#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class TouchTracker {
public:
    // Two taps count as one multi-tap when the second begins within this many seconds of the
    // first one's end and within this many pixels of it.
    static constexpr float kMultiTapSeconds = 0.5f;
    static constexpr float kMultiTapPixels = 40.f;

    void QueueBegin(int fingerId, Vec2 position) { queue_.push_back({fingerId, Kind::Begin, position}); }
    void QueueMove(int fingerId, Vec2 position) { queue_.push_back({fingerId, Kind::Move, position}); }
    void QueueEnd(int fingerId) { queue_.push_back({fingerId, Kind::End, {}}); }
    void QueueCancel(int fingerId) { queue_.push_back({fingerId, Kind::Cancel, {}}); }
    // Cancels every finger at the next frame begin (focus loss).
    void QueueCancelAll();

    // `now` is the unscaled time of the new frame.
    void Advance(double now);

    const std::vector<Touch>& Touches() const { return touches_; }
    const Touch* Find(int fingerId) const;

private:
    enum class Kind { Begin, Move, End, Cancel };
    struct Change {
        int fingerId;
        Kind kind;
        Vec2 position;
    };
    Touch* FindMutable(int fingerId);
    void Begin(const Change& c, double now);

    std::vector<Touch> touches_;
    std::vector<double> lastMoveTimes_;  // parallel to touches_
    std::vector<Change> queue_, carried_;
    std::vector<int> changedThisFrame_;
    double lastTapEndTime_ = -1e9;
    Vec2 lastTapEndPosition_{0.f};
    int lastTapCount_ = 0;
};

}  // namespace engine
