#pragma once
// What the interface tells components about a pointer (a finger, or the mouse as pointer -1),
// and the handler interfaces a component implements to hear it. The event system keeps one
// record per pointer id for as long as the world lives; while the pointer is down the record's
// position is kept current, so a component may hold on to the record it got at the press.
//
// Positions are screen pixels from the bottom-left corner.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;

enum class PointerButton : int32_t { Left = 0, Right = 1, Middle = 2 };

// A thing under a pointer: an interface element or, through a world ray caster, a world object.
struct PointerHit {
    Ref<SceneObject> object;
    float distance = 0;  // along the ray (0 for elements over the screen)
    Vec3 worldPosition{0.f};
    Vec3 worldNormal{0.f};
    Vec2 screenPosition{0.f};
    Ref<Camera> camera;      // the camera the ray went through (none over the screen)
    bool fromWorld = false;  // hit by a world ray caster
    bool IsValid() const { return object.Get() != nullptr; }
};

struct PointerEvent {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position{0.f};
    Vec2 delta{0.f};  // movement since the previous frame
    Vec2 pressPosition{0.f};
    Vec2 scrollDelta{0.f};
    int clickCount = 0;    // 2 for a double click ...
    double clickTime = 0;  // unscaled time of the last click
    bool pressed = false;  // the pointer is down
    bool dragging = false;
    bool mayClick = false;
    // Drags start once the pointer has moved the event system's drag threshold; a drag
    // handler may clear this at InitializePotentialDrag to start at once.
    bool useDragThreshold = true;

    PointerHit currentHit;            // what is under the pointer now
    PointerHit pressHit;              // what was under it at the press
    Ref<SceneObject> pressTarget;     // the object that took the press
    Ref<SceneObject> pressHitObject;  // the object hit at the press
    Ref<SceneObject> dragTarget;      // the object being dragged
    Ref<SceneObject> lastPress;       // the press target of the previous press (click counts)

    // The camera of the press, for reading positions in the pressed element's plane.
    const Camera* PressCamera() const;
    bool IsPointerMoving() const { return delta != Vec2(0.f); }
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& e) = 0;
};
class DragCandidateHandler {
public:
    virtual ~DragCandidateHandler() = default;
    virtual void OnDragCandidate(PointerEvent& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& e) = 0;
};
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEvent& e) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& e) = 0;
};
// The selected object (the focused text field, say) changes on presses.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
