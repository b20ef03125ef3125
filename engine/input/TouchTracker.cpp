/*
 * Turns queued finger changes into the list of touches for each frame. Advance first drops the
 * fingers that ended last frame, then resets the rest to stationary, and finally applies the
 * queue, holding back what must wait a frame. touches_ and lastMoveTimes_ are parallel, so
 * whatever adds or removes an element in one must do so in the other.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

void TouchTracker::QueueCancelAll() {
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) QueueCancel(t.fingerId);
}

const Touch* TouchTracker::Find(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* TouchTracker::FindMutable(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void TouchTracker::Begin(const Change& c, double now) {
    Touch t;
    t.fingerId = c.fingerId;
    t.position = t.startPosition = c.position;
    t.phase = TouchPhase::Began;
    // Measured from the end of the last tap: after one ending at 1.0 s, a touch on the same spot
    // at 1.3 s gets tapCount 2, while one at 1.6 s gets 1.
    const bool nearLastTap = now - lastTapEndTime_ <= kMultiTapSeconds &&
                             Vector::Distance(c.position, lastTapEndPosition_) <= kMultiTapPixels;
    t.tapCount = nearLastTap ? lastTapCount_ + 1 : 1;
    touches_.push_back(t);
    lastMoveTimes_.push_back(now);
}

void TouchTracker::Advance(double now) {
    // Walks backwards so that an erase does not shift elements still to be checked.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + std::ptrdiff_t(i));
            lastMoveTimes_.erase(lastMoveTimes_.begin() + std::ptrdiff_t(i));
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = Vec2(0.f);
        // Computed before this frame's moves update lastMoveTimes_, so a finger that moved at 2.00
        // s and again at 2.05 s reports 0.05.
        touches_[i].deltaTime = float(now - lastMoveTimes_[i]);
    }

    changedThisFrame_.clear();
    carried_.clear();
    for (const Change& c : queue_) {
        if (std::find(changedThisFrame_.begin(), changedThisFrame_.end(), c.fingerId) != changedThisFrame_.end()) {
            // Once a finger is listed, all its later changes wait too, which keeps their order.
            // Begin, Move and End queued together give Began now, then the move and Ended next
            // frame.
            carried_.push_back(c);  // one phase change per finger and frame
            continue;
        }
        Touch* t = FindMutable(c.fingerId);
        switch (c.kind) {
            case Kind::Begin:
                if (t) {
                    Log::Warning("Touch: finger " + std::to_string(c.fingerId) + " went down while already down");
                    break;
                }
                Begin(c, now);
                changedThisFrame_.push_back(c.fingerId);
                break;
            case Kind::Move:
                if (!t || c.position == t->position) break;
                // Several moves in one frame add up to the full distance.
                t->deltaPosition += c.position - t->position;
                t->position = c.position;
                t->phase = TouchPhase::Moved;
                lastMoveTimes_[size_t(t - touches_.data())] = now;
                break;
            case Kind::End:
            case Kind::Cancel:
                if (!t) break;
                t->phase = c.kind == Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
                if (c.kind == Kind::End) {
                    lastTapEndTime_ = now;
                    lastTapEndPosition_ = t->position;
                    lastTapCount_ = t->tapCount;
                } else {
                    // Puts the last tap far in the past, so a touch after a cancelled one counts
                    // as a first tap.
                    lastTapEndTime_ = -1e9;
                    lastTapCount_ = 0;
                }
                changedThisFrame_.push_back(c.fingerId);
                break;
        }
    }
    // Carried changes head the next queue, ahead of anything queued from now on.
    queue_.swap(carried_);
}

}  // namespace engine
