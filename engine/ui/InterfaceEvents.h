#pragma once
// The world's interface event system. At every frame begin, after the input has advanced, it
// lays out the canvases and routes each pointer (every finger by its id, and the mouse's left
// button as pointer -1, which presses nothing while the cursor is locked):
//   - press: the topmost thing under the pointer is found (interface elements of the
//     canvases, highest sorting order first, later siblings over earlier ones; then world
//     objects through the world ray casters). From the thing hit upwards, the first object
//     with a press handler gets OnPointerDown (or, lacking one, the first with a click handler
//     takes the press); the first with a drag handler becomes the drag target and gets
//     OnDragCandidate; the selection moves to the first with a select handler.
//   - move while down: once the pointer has moved `DragThreshold` pixels from the press, the
//     drag target gets OnBeginDrag, then OnDrag on every frame it moves. A drag that starts on
//     another object than the press cancels the click and sends the press target its
//     OnPointerUp.
//   - release: the press target gets OnPointerUp, then OnPointerClick if the pointer is still
//     over an object whose click handler is the press target; a drag ends with OnDrop on the
//     thing under the pointer and OnEndDrag on the drag target. A cancelled touch releases
//     without a click.
//   - the mouse wheel scrolls the first scroll handler under the mouse.
// Only switched-on components of active objects hear events; every handler of the kind on the
// chosen object hears it, in component order. What a handler throws is logged and the routing
// goes on. A handler may destroy anything at once, its own object included: the routing then
// leaves what is gone alone.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Ray.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Canvas;
class LayoutController;
class RectLayout;
class World;
class WorldRaycaster;

// A hit of the world pick.
struct WorldHit {
    SceneObject* object = nullptr;
    float distance = 0;
    Vec3 point{0.f};
    Vec3 normal{0.f};
};
// Casts `ray` against the world's objects up to `maxDistance` on the layers of `layerMask`;
// true with the nearest hit.
using WorldPick = std::function<bool(const Ray& ray, float maxDistance, uint32_t layerMask, WorldHit& hit)>;
// The pick an event system starts with: a ray cast of the world's physics (triggers as the
// physics settings say); the object hit is the collider's.
WorldPick PhysicsWorldPick(World& world);

class InterfaceEvents final : public EngineSystem {
public:
    explicit InterfaceEvents(World& world);
    ~InterfaceEvents() override;
    // The world's event system (every world makes one, after its input).
    static InterfaceEvents& Of(World& world);

    const char* SystemName() const override { return "Interface events"; }
    // Keeps the layout controllers, whose settings each frame's layout checks.
    void ComponentEnabledChanged(Component& c, bool enabled) override;
    void ComponentDestroyed(Component& c) override;
    bool Hears(const Component& c) const override;

    float DragThreshold = 10.f;      // pixels
    float MultiClickSeconds = 0.3f;  // two clicks closer than this count up
    bool Enabled = true;             // off: no pointer routing (layout still runs)

    // --- hooks for the world's objects
    // Replaces the world pick (an empty one switches world ray casters off).
    void SetWorldPick(WorldPick pick) { worldPick_ = std::move(pick); }
    const WorldPick& GetWorldPick() const { return worldPick_; }
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddRaycaster(WorldRaycaster& r);
    void RemoveRaycaster(WorldRaycaster& r);

    // --- queries
    // Everything under a screen point, topmost first (the results vector is reused).
    void HitTestAll(Vec2 screen, std::vector<PointerHit>& results);
    // Whether the pointer (a finger id, or -1 for the mouse) is over an interface element.
    bool IsPointerOverElement(int pointerId = -1);
    // The record of a pointer, or nullptr if it has never been seen.
    PointerEvent* Pointer(int pointerId);

    SceneObject* CurrentSelected() const { return selected_.Get(); }
    // Deselects the current object and selects `o` (nullptr: none).
    void SetSelected(SceneObject* o);

    // Lays out what changed in every root canvas (also run at each frame begin): first the
    // elements whose layout controllers' settings changed are marked.
    void LayoutCanvases();

private:
    void RunFrame();
    void ProcessPointer(PointerEvent& p, Vec2 position, bool pressedNow, bool releasedNow, bool cancelled);
    void Press(PointerEvent& p);
    void Drag(PointerEvent& p);
    void Release(PointerEvent& p, bool cancelled);
    void Scroll(Vec2 position, Vec2 delta);
    PointerEvent& Record(int pointerId);
    PointerHit TopHit(Vec2 screen);
    void SortCanvases();

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<WorldRaycaster*> raycasters_;
    // The switched-on layout controllers, and the component each is.
    struct Controller {
        Component* component;
        LayoutController* controller;
    };
    std::vector<Controller> controllers_;
    void RemoveController(const Component& c);
    std::vector<std::unique_ptr<PointerEvent>> pointers_;
    std::vector<PointerHit> hits_;
    std::vector<RectLayout*> masks_;
    std::vector<int> seenFingers_;
    Ref<SceneObject> selected_;
    WorldPick worldPick_;
    double now_ = 0;
    bool layoutFresh_ = false;  // a layout pass ran and no handler since
};

}  // namespace engine
