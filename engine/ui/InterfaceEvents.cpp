/*
 * Turns the frame's touches and mouse state into handler calls on scene objects. The constructor
 * hooks RunFrame to the input system's pointer stage; RunFrame lays out the canvases, then passes
 * pointers to ProcessPointer, which runs Press, Drag and Release in that order on the pointer's
 * own record. Those steps hit-test the screen point, climb from the object hit to one with a
 * fitting handler, and deliver through Send. Handlers may destroy objects, so records hold Refs
 * that are read again after a Send. The shared layoutFresh_ flag tells hit tests whether
 * rectangles must be synced first.
 */
#include "engine/ui/InterfaceEvents.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/WorldRaycaster.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(InterfaceEvents, 5);

namespace {

template <class H>
H* HandlerOn(SceneObject& o) {
    // An enabled component on an inactive object does not count; a disabled component is passed
    // over in favour of a later enabled one.
    if (!o.ActiveInHierarchy()) return nullptr;
    for (const auto& c : o.Components())
        if (auto* h = ComponentAs<H>(c.get()); h && c->Enabled()) return h;
    return nullptr;
}

// The first object from `o` upwards with a live handler of kind H.
template <class H>
SceneObject* HandlerObject(SceneObject* o) {
    for (Transform* t = o ? &o->GetTransform() : nullptr; t; t = t->Parent())
        if (HandlerOn<H>(t->Owner())) return &t->Owner();
    return nullptr;
}

bool UsableCanvas(const Canvas* c) { return c && c->IsActiveAndEnabled() && c->IsRootCanvas(); }

// One canvas's hit test: a depth-first walk that appends parents before children and earlier
// siblings before later ones, so the caller reverses the result to get topmost first. `masks`
// holds the enabled masks from the canvas down to the current object.
struct HitWalk {
    Vec2 screen;
    const Camera* camera;
    std::vector<PointerHit>& out;
    std::vector<RectLayout*>& masks;
    bool sync;  // bring each rectangle up to date (not needed right after a layout pass)

    void Visit(SceneObject& o, bool blocked) {
        if (!o.ActiveInHierarchy()) return;
        if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) {
            // The order of these two checks matters: ignoring the parents lifts an inherited block
            // first, then the group's own setting applies. Under a non-blocking parent group, a
            // child group with both flags set is hittable again; with IgnoreParentGroups alone it
            // stays blocked.
            if (g->IgnoreParentGroups) blocked = false;
            if (!g->BlocksPointers) blocked = true;
        }
        RectLayout* rect = o.GetComponent<RectLayout>();
        if (rect && sync) rect->Sync();
        const bool masking = rect && [&] {
            auto* m = o.GetComponent<RectMask>();
            return m && m->Enabled();
        }();
        // Nothing under a mask the point is outside of can be hit.
        if (masking && !rect->ContainsScreenPoint(screen, camera, false)) return;
        // Pushed after the early return above, so each push is matched by the pop at the end and
        // siblings start with the same stack.
        if (masking) masks.push_back(rect);
        if (!blocked && rect && Hittable(o) && Inside(*rect)) {
            PointerHit r;
            r.object.Reset(&o);
            r.screenPosition = screen;
            Vec2 local;
            // If the point can't be projected onto the rectangle's plane, worldPosition keeps its
            // zero default.
            if (rect->ScreenPointToLocal(screen, camera, local, false))
                r.worldPosition = o.GetTransform().TransformPoint({local.x, local.y, 0.f});
            r.worldNormal = -o.GetTransform().Forward();
            // Without a camera the hit keeps distance 0 and an empty camera Ref, which is how
            // PressCamera comes to return null for canvases over the screen.
            if (camera) {
                r.camera.Reset(const_cast<Camera*>(camera));
                r.distance = Vector::Distance(camera->GetTransform().Position(), r.worldPosition);
            }
            out.push_back(r);
        }
        // Children are visited even when this object is blocked or missed: a child may lie outside
        // its parent's rectangle, or lift the block with its own group.
        for (Transform* child : o.GetTransform().Children()) Visit(child->Owner(), blocked);
        if (masking) masks.pop_back();
    }
    // One enabled graphic that catches pointers is enough; an object with none lets the pointer
    // through to what is behind it.
    static bool Hittable(SceneObject& o) {
        for (const auto& c : o.Components())
            if (auto* g = ComponentAs<Graphic>(c.get()); g && c->Enabled() && g->CatchesPointers) return true;
        return false;
    }
    // The walk goes down from the canvas, syncing each rectangle before its children.
    bool Inside(RectLayout& rect) {
        if (!rect.ContainsScreenPoint(screen, camera, false)) return false;
        for (RectLayout* m : masks)
            if (!m->ContainsScreenPoint(screen, camera, false)) return false;
        return true;
    }
};

}  // namespace

const Camera* PointerEvent::PressCamera() const { return pressHit.camera.Get(); }

WorldPick PhysicsWorldPick(World& world) {
    // The pick keeps a reference to the world, so it must not be used after the world is gone.
    // Physics is looked up at each cast; a world without it yields no hit.
    return [&world](const Ray& ray, float maxDistance, uint32_t layerMask, WorldHit& hit) {
        const PhysicsWorld* physics = PhysicsWorld::Of(world);
        RaycastHit h;
        if (!physics || !physics->Raycast(ray.origin, ray.direction, &h, maxDistance, layerMask)) return false;
        hit.object = h.Object();
        hit.distance = h.distance;
        hit.point = h.point;
        hit.normal = h.normal;
        return hit.object != nullptr;
    };
}

InterfaceEvents::InterfaceEvents(World& world) : world_(world), worldPick_(PhysicsWorldPick(world)) {
    // The callback captures `this`, so the system has to stay at its address for as long as the
    // stage may run it.
    InputSystem::Of(world).pointerStage.Add([this] { RunFrame(); });
}

InterfaceEvents::~InterfaceEvents() = default;

InterfaceEvents& InterfaceEvents::Of(World& world) {
    if (auto* s = world.GetSystem<InterfaceEvents>()) return *s;
    return world.AddSystem<InterfaceEvents>(world);
}

void InterfaceEvents::AddCanvas(Canvas& c) {
    // Adding twice keeps one entry; a duplicate would lay out and hit-test the canvas twice.
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}
void InterfaceEvents::RemoveCanvas(Canvas& c) { std::erase(canvases_, &c); }
void InterfaceEvents::AddRaycaster(WorldRaycaster& r) {
    if (std::find(raycasters_.begin(), raycasters_.end(), &r) == raycasters_.end()) raycasters_.push_back(&r);
}
void InterfaceEvents::RemoveRaycaster(WorldRaycaster& r) { std::erase(raycasters_, &r); }

void InterfaceEvents::ComponentEnabledChanged(Component& c, bool enabled) {
    auto* lc = ComponentAs<LayoutController>(&c);
    if (!lc) return;
    // Both pointers are kept: the component identifies the entry for removal and leads to the
    // owner, the controller answers TakeSettings.
    if (enabled) controllers_.push_back({&c, lc});
    else RemoveController(c);
    // Its element is laid out with it, or without it, again.
    if (auto* r = c.Owner().GetComponent<RectLayout>()) r->MarkForLayout();
}

void InterfaceEvents::RemoveController(const Component& c) {
    std::erase_if(controllers_, [&](const Controller& k) { return k.component == &c; });
}

// Drops the raw pointers kept in the three lists, which would otherwise dangle in the next layout
// or hit test.
void InterfaceEvents::ComponentDestroyed(Component& c) {
    if (auto* canvas = ComponentAs<Canvas>(&c)) RemoveCanvas(*canvas);
    if (auto* r = ComponentAs<WorldRaycaster>(&c)) RemoveRaycaster(*r);
    if (ComponentAs<LayoutController>(&c)) RemoveController(c);
}

// Names the same three kinds that ComponentDestroyed handles; a kind added there belongs here too.
bool InterfaceEvents::Hears(const Component& c) const {
    return ComponentAs<Canvas>(&c) || ComponentAs<WorldRaycaster>(&c) || ComponentAs<LayoutController>(&c);
}

void InterfaceEvents::LayoutCanvases() {
    // Marking comes before the layout loop, so a changed setting takes effect in this same pass.
    for (const Controller& k : controllers_)
        if (k.controller->TakeSettings())
            if (auto* r = k.component->Owner().GetComponent<RectLayout>()) r->MarkForLayout();
    // Goes by index because a list that grows during Layout would invalidate the iterators of a
    // range loop.
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (UsableCanvas(canvases_[i])) canvases_[i]->Layout();
}

void InterfaceEvents::SortCanvases() {
    // Over-the-screen canvases before the others, then higher sorting order first; among
    // equals the later one is on top. Insertion sort: the list is short and mostly sorted.
    auto key = [](const Canvas* c) {
        const bool overScreen = c->EventCamera() == nullptr;
        // Pairs compare by their first member, then the second: an over-the-screen canvas of order
        // 0, key (1, 0), goes before a camera canvas of order 50, key (0, 50).
        return std::pair<int, int32_t>(overScreen ? 1 : 0, c->SortingOrder);
    };
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && key(canvases_[j - 1]) <= key(canvases_[j]); --j)
            std::swap(canvases_[j - 1], canvases_[j]);
}

void InterfaceEvents::HitTestAll(Vec2 screen, std::vector<PointerHit>& results) {
    results.clear();
    SortCanvases();
    for (Canvas* canvas : canvases_) {
        if (!UsableCanvas(canvas)) continue;
        const Camera* camera = canvas->EventCamera();
        // A null camera otherwise means "over the screen", so a world-space canvas without one is
        // left out rather than tested in screen pixels.
        if (canvas->RenderMode == CanvasRenderMode::WorldSpace && !camera) continue;
        const size_t start = results.size();
        masks_.clear();
        HitWalk walk{screen, camera, results, masks_, !layoutFresh_};
        walk.Visit(canvas->Owner(), false);
        // Reverses just this canvas's share. If an earlier canvas left 2 hits and this one adds
        // panel, then button, entries 0 and 1 stay and the rest becomes button, panel.
        std::reverse(results.begin() + std::ptrdiff_t(start), results.end());
    }
    if (!worldPick_) return;
    // World hits are appended after the canvases' hits, so an element beats a world object at any
    // distance. Ray casters go by camera depth, highest first; one without a camera counts as
    // depth 0.
    std::sort(raycasters_.begin(), raycasters_.end(), [](WorldRaycaster* a, WorldRaycaster* b) {
        const Camera* ca = a->EventCamera();
        const Camera* cb = b->EventCamera();
        return (ca ? ca->Depth : 0.f) > (cb ? cb->Depth : 0.f);
    });
    for (WorldRaycaster* r : raycasters_) {
        PointerHit hit;
        if (r->IsActiveAndEnabled() && r->Pick(screen, worldPick_, hit)) results.push_back(hit);
    }
}

// Returns a copy, so a handler that runs another hit test, which refills hits_, does not disturb
// the caller's result. An invalid hit means nothing was there.
PointerHit InterfaceEvents::TopHit(Vec2 screen) {
    HitTestAll(screen, hits_);
    return hits_.empty() ? PointerHit{} : hits_.front();
}

// Tests anew at the pointer's last recorded position; a pointer without a record is over nothing.
bool InterfaceEvents::IsPointerOverElement(int pointerId) {
    PointerEvent* p = Pointer(pointerId);
    if (!p) return false;
    const PointerHit top = TopHit(p->position);
    return top.IsValid() && !top.fromWorld;
}

PointerEvent* InterfaceEvents::Pointer(int pointerId) {
    for (auto& p : pointers_)
        if (p->pointerId == pointerId) return p.get();
    return nullptr;
}

PointerEvent& InterfaceEvents::Record(int pointerId) {
    if (PointerEvent* p = Pointer(pointerId)) return *p;
    // Records are allocated singly, so references to them survive the growth of the table while
    // handlers and RunFrame hold them.
    pointers_.push_back(std::make_unique<PointerEvent>());
    pointers_.back()->pointerId = pointerId;
    return *pointers_.back();
}

namespace {
// Calls every enabled handler of kind H on `target`, in component order. A handler may change
// the layout, so the layout no longer counts as fresh. The handlers are collected first, and
// one that an earlier handler destroyed or switched off is skipped.
template <class H, class F>
void Send(World& world, bool& layoutFresh, SceneObject* target, const char* what, F&& call) {
    if (!target || !HandlerOn<H>(*target)) return;
    // Cleared only once a live handler is known to exist; events nobody hears keep the later hit
    // tests of the frame cheap.
    layoutFresh = false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (ComponentAs<H>(c.get()) && c->Enabled()) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Live();
        if (!c || !c->Enabled() || !target->ActiveInHierarchy()) continue;
        world.Guard(what, c, [&] { call(*ComponentAs<H>(c)); });
    }
}
}  // namespace

void InterfaceEvents::SetSelected(SceneObject* o) {
    SceneObject* old = selected_.Get();
    if (old == o) return;
    // Stored before the deselect event, so a handler asking for the selection sees the new one and
    // a nested call can be noticed below. If A's OnDeselect selects C while B is being selected,
    // this call ends without sending B OnSelect.
    selected_.Reset(o);
    Send<DeselectHandler>(world_, layoutFresh_, old, "deselect event", [](DeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have destroyed the new selection or selected something else.
    if (!o || selected_.Get() != o) return;
    Send<SelectHandler>(world_, layoutFresh_, o, "select event", [](SelectHandler& h) { h.OnSelect(); });
}

void InterfaceEvents::RunFrame() {
    LayoutCanvases();
    if (!Enabled) return;
    layoutFresh_ = true;  // hit tests skip syncing until a handler runs
    // Unscaled time keeps multi-click timing independent of the game's time scale.
    now_ = world_.GetClock().unscaledTime;
    InputSystem& in = InputSystem::Of(world_);
    seenFingers_.clear();
    for (const Touch& t : in.Touches()) {
        seenFingers_.push_back(t.fingerId);
        const bool cancelled = t.phase == TouchPhase::Canceled;
        ProcessPointer(Record(t.fingerId), t.position, t.phase == TouchPhase::Began,
                       t.phase == TouchPhase::Ended || cancelled, cancelled);
    }
    // A pressed finger missing from this frame's touches gave no end phase, so it is released as
    // cancelled: pointer-up and end-drag are sent, but no click or drop. The mouse, id -1, is
    // exempt.
    for (size_t i = 0; i < pointers_.size(); ++i) {
        PointerEvent& p = *pointers_[i];
        if (p.pointerId >= 0 && p.pressed &&
            std::find(seenFingers_.begin(), seenFingers_.end(), p.pointerId) == seenFingers_.end())
            Release(p, true);
    }
    // A held (locked) cursor presses nothing, nor a left button that is finger 0 as well (the
    // finger has pressed already); a press it began still ends.
    const bool mouseFree = in.LockState() != CursorLockMode::Locked && !in.LeftButtonIsFinger();
    ProcessPointer(Record(-1), in.MousePosition(), mouseFree && in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), false);
    if (in.MouseScrollDelta() != Vec2(0.f)) Scroll(in.MousePosition(), in.MouseScrollDelta());
    // Objects may move between frames, so hit tests asked for outside this routing sync the
    // rectangles themselves.
    layoutFresh_ = false;
    // Fingers that are gone and no longer pressed leave the table (finger ids keep growing).
    std::erase_if(pointers_, [&](const std::unique_ptr<PointerEvent>& p) {
        // A finger that ended this frame is still listed in seenFingers_, so its record goes in
        // the next routed frame. Components must not keep a pointer to it beyond that.
        return p->pointerId >= 0 && !p->pressed &&
               std::find(seenFingers_.begin(), seenFingers_.end(), p->pointerId) == seenFingers_.end();
    });
}

void InterfaceEvents::ProcessPointer(PointerEvent& p, Vec2 position, bool pressedNow, bool releasedNow,
                                     bool cancelled) {
    // Taken before the position is overwritten, and zero on the press frame, so the jump from an
    // old position does not count as a drag.
    p.delta = p.pressed && !pressedNow ? position - p.position : Vec2(0.f);
    p.position = position;
    // A touch that begins and ends within one frame passes through both Press and Release. On a
    // release frame Drag runs first, so the last movement still reaches the drag target.
    if (pressedNow && !p.pressed) Press(p);
    if (p.pressed) Drag(p);
    if (releasedNow && p.pressed) Release(p, cancelled);
}

void InterfaceEvents::Press(PointerEvent& p) {
    p.pressed = true;
    p.mayClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.delta = Vec2(0.f);
    p.pressHit = p.currentHit = TopHit(p.position);
    // With nothing hit, or no select handler from the hit upwards, this passes null and clears the
    // selection.
    SetSelected(HandlerObject<SelectHandler>(p.currentHit.object.Get()));
    // Read again: a select handler may have destroyed what was hit.
    SceneObject* hit = p.currentHit.object.Get();

    // A press handler on any ancestor beats a nearer click handler: a click-only button inside an
    // object with a press handler loses the press to that object, and so gets no click on release.
    SceneObject* pressed = HandlerObject<PointerDownHandler>(hit);
    if (!pressed) pressed = HandlerObject<PointerClickHandler>(hit);
    // With the default 0.3 s, presses on one target at 1.0 and 1.2 s count 1 and 2; another at 1.6
    // s is 0.4 s later and counts 1 again. The time compared is that of the press, not the
    // release.
    if (pressed && pressed == p.lastPress.Get() && now_ - p.clickTime < MultiClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now_;
    p.lastPress.Reset(pressed);
    p.pressTarget.Reset(pressed);
    p.pressHitObject.Reset(hit);
    // Only an object with a DragHandler becomes the target; the candidate, begin and end events go
    // to it alone.
    p.dragTarget.Reset(HandlerObject<DragHandler>(hit));

    Send<PointerDownHandler>(world_, layoutFresh_, pressed, "pointer-down event",
                             [&](PointerDownHandler& h) { h.OnPointerDown(p); });
    Send<DragCandidateHandler>(world_, layoutFresh_, p.dragTarget.Get(), "drag event",
                               [&](DragCandidateHandler& h) { h.OnDragCandidate(p); });
}

void InterfaceEvents::Drag(PointerEvent& p) {
    SceneObject* drag = p.dragTarget.Get();
    if (!drag || !p.IsPointerMoving()) return;
    // Measured from the press, not frame to frame: from (100, 100) to (106, 108) is 10 pixels and
    // starts the drag at the default threshold. Once started, smaller moves count too.
    if (!p.dragging && (!p.useDragThreshold || Vector::Distance(p.pressPosition, p.position) >= DragThreshold)) {
        Send<BeginDragHandler>(world_, layoutFresh_, drag, "begin-drag event",
                               [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        if (p.pressTarget.Get() != drag) {
            Send<PointerUpHandler>(world_, layoutFresh_, p.pressTarget.Get(), "pointer-up event",
                                   [&](PointerUpHandler& h) { h.OnPointerUp(p); });
            p.mayClick = false;
            // With the target cleared, Release sends no second pointer-up.
            p.pressTarget.Reset();
            p.pressHitObject.Reset();
        }
    }
    if (!p.dragging) return;
    p.currentHit = TopHit(p.position);
    Send<DragHandler>(world_, layoutFresh_, p.dragTarget.Get(), "drag event", [&](DragHandler& h) { h.OnDrag(p); });
}

void InterfaceEvents::Release(PointerEvent& p, bool cancelled) {
    SceneObject* pressed = p.pressTarget.Get();
    Send<PointerUpHandler>(world_, layoutFresh_, pressed, "pointer-up event",
                           [&](PointerUpHandler& h) { h.OnPointerUp(p); });
    // Read again: an up handler may have destroyed the press target (and made another in its place).
    pressed = p.pressTarget.Get();
    // Tested after the pointer-up event, whose handler may have moved or hidden what was under the
    // pointer.
    p.currentHit = TopHit(p.position);
    SceneObject* under = p.currentHit.object.Get();
    // Click and drop exclude each other. An object that took both the press and the drag still has
    // mayClick set, so releasing over it clicks and sends no drop.
    if (!cancelled && pressed && p.mayClick && HandlerObject<PointerClickHandler>(under) == pressed) {
        Send<PointerClickHandler>(world_, layoutFresh_, pressed, "click event",
                                  [&](PointerClickHandler& h) { h.OnPointerClick(p); });
    } else if (!cancelled && p.dragging) {
        Send<DropHandler>(world_, layoutFresh_, HandlerObject<DropHandler>(under), "drop event",
                          [&](DropHandler& h) { h.OnDrop(p); });
    }
    if (p.dragging)
        Send<EndDragHandler>(world_, layoutFresh_, p.dragTarget.Get(), "end-drag event",
                             [&](EndDragHandler& h) { h.OnEndDrag(p); });
    // State is cleared last, so drop and end-drag handlers can still read dragTarget and the
    // flags. lastPress is kept for the next press's click count.
    p.pressed = false;
    p.dragging = false;
    p.mayClick = false;
    p.pressTarget.Reset();
    p.pressHitObject.Reset();
    p.dragTarget.Reset();
}

void InterfaceEvents::Scroll(Vec2 position, Vec2 delta) {
    PointerEvent& p = Record(-1);
    p.scrollDelta = delta;
    p.currentHit = TopHit(position);
    Send<ScrollHandler>(world_, layoutFresh_, HandlerObject<ScrollHandler>(p.currentHit.object.Get()), "scroll event",
                        [&](ScrollHandler& h) { h.OnScroll(p); });
    // The delta is valid only during the event; the mouse record is reused from frame to frame.
    p.scrollDelta = Vec2(0.f);
}

}  // namespace engine
