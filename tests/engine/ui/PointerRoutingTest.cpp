/*
 * Sends touches and mouse input at elements and world objects and checks which handlers hear what,
 * and in which order. Small components write each event they hear as a line of text through g_log,
 * which the fixture points at its own log for the length of a test. Tests lay out elements, drive
 * a pointer frame by frame and compare the lines, so the order of events is part of what is
 * checked. The last tests let handlers throw or destroy objects while an event is being delivered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldRaycaster.h"

using namespace engine;

namespace {

// Set between the fixture's SetUp and TearDown only. The handlers below write through it without a
// check, so they must not hear events outside that time.
std::vector<std::string>* g_log = nullptr;

// Drops any fraction, which keeps the lines free of floating-point digits.
std::string At(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

// Writes every pointer event it hears as "<object> <event> <pointer id> <position>".
struct PointerLog : Component,
                    PointerDownHandler,
                    PointerUpHandler,
                    PointerClickHandler,
                    BeginDragHandler,
                    DragHandler,
                    EndDragHandler {
    void Note(const char* what, const PointerEvent& e) {
        g_log->push_back(Owner().Name() + " " + what + " " + std::to_string(e.pointerId) + " " + At(e.position));
    }
    void OnPointerDown(PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(PointerEvent& e) override { Note("begin-drag", e); }
    void OnDrag(PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(PointerEvent& e) override { Note("end-drag", e); }
};

// Hears only clicks.
struct ClickOnly : Component, PointerClickHandler {
    // Unlike the other lines this one has no pointer id: "B click 805,300".
    void OnPointerClick(PointerEvent& e) override { g_log->push_back(Owner().Name() + " click " + At(e.position)); }
};

// Hears presses and clicks, not drags.
struct PressClickLog : Component, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    void Note(const char* what, const PointerEvent& e) {
        g_log->push_back(Owner().Name() + " " + what + " " + std::to_string(e.pointerId) + " " + At(e.position));
    }
    void OnPointerDown(PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("click", e); }
};

// Hears drags only.
struct DragOnly : Component, BeginDragHandler, DragHandler, EndDragHandler {
    void Note(const char* what, const PointerEvent& e) {
        g_log->push_back(Owner().Name() + " " + what + " " + std::to_string(e.pointerId) + " " + At(e.position));
    }
    void OnBeginDrag(PointerEvent& e) override { Note("begin-drag", e); }
    void OnDrag(PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(PointerEvent& e) override { Note("end-drag", e); }
};

class PointerRoutingTest : public ui_test::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // Has to happen before any input is sent; the log is a member, so each test starts with an
        // empty one.
        g_log = &log;
    }
    void TearDown() override {
        // Cleared while the log still exists, so the global does not outlive what it points at.
        g_log = nullptr;
        InterfaceTest::TearDown();
    }
    SceneObject& Logged(const std::string& name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = Element(name, centre, size, parent);
        o.AddComponent<PointerLog>();
        return o;
    }
    using Log = std::vector<std::string>;
    Log log;
};

TEST_F(PointerRoutingTest, TheLaterOfTwoOverlappingSiblingsTakesThePointer) {
    Logged("Back", {500, 500}, {400, 400});
    Logged("Front", {600, 500}, {400, 400});  // overlaps Back on x 400..700
    // Back covers x 300..700 and Front 400..800. Front was created later, so it lies on top where
    // they overlap.
    Tap({650, 500});                          // both
    Tap({350, 500});                          // Back only
    Tap({750, 500});                          // Front only
    Tap({1500, 500});                         // nothing
    // The fourth tap leaves no line. A handled tap gives three, with the release before the click.
    EXPECT_EQ(log, (Log{"Front down 0 650,500", "Front up 0 650,500", "Front click 0 650,500", "Back down 0 350,500",
                        "Back up 0 350,500", "Back click 0 350,500", "Front down 0 750,500", "Front up 0 750,500",
                        "Front click 0 750,500"}));
}

TEST_F(PointerRoutingTest, BlockersPassThroughsAndBubbling) {
    SceneObject& button = Logged("Button", {500, 500}, {300, 100});
    SceneObject& label = Element("Label", {500, 500}, {200, 50}, &button);
    // Turns off the label's image so that the text alone is left to catch the pointer.
    label.GetComponent<Image>()->SetEnabled(false);
    label.AddComponent<Text>();  // catches the pointer, has no handler: the press goes up to Button
    Tap({500, 500});
    EXPECT_EQ(log.back(), "Button click 0 500,500");
    log.clear();

    SceneObject& veil = Element("Veil", {960, 540}, {1920, 1080});  // a full-screen panel on top
    Tap({500, 500});
    // The panel has no handler of its own, yet the press does not fall through to the button
    // beneath.
    EXPECT_TRUE(log.empty());
    veil.GetComponent<Image>()->CatchesPointers = false;
    Tap({500, 500});
    // Down, up and click all reach the button once the image lets pointers pass.
    EXPECT_EQ(log.size(), 3u);
    log.clear();

    // The image catches again, so this time it is the group that lets the tap through.
    veil.GetComponent<Image>()->CatchesPointers = true;
    veil.AddComponent<CanvasGroup>()->BlocksPointers = false;
    Tap({500, 500});
    EXPECT_EQ(log.size(), 3u);
    log.clear();

    veil.SetActive(false);
    // With the panel out of the way, the silence can only come from the handler being disabled.
    button.GetComponent<PointerLog>()->SetEnabled(false);
    Tap({500, 500});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerRoutingTest, HigherSortingOrderCanvasIsOnTop) {
    Logged("Low", {500, 500}, {200, 200});
    SceneObject& top = world->CreateObject("Top canvas");
    top.AddComponent<Canvas>()->SortingOrder = 5;
    Logged("High", {500, 500}, {200, 200}, &top);
    Tap({500, 500});
    EXPECT_EQ(log.front(), "High down 0 500,500");
    // Now below the fixture's canvas, though created later: sorting order outranks creation order.
    top.GetComponent<Canvas>()->SortingOrder = -5;
    log.clear();
    Tap({500, 500});
    EXPECT_EQ(log.front(), "Low down 0 500,500");
}

TEST_F(PointerRoutingTest, MasksClipTheirContent) {
    SceneObject& view = Element("View", {500, 500}, {200, 200});
    view.AddComponent<RectMask>();
    Logged("Item", {500, 650}, {100, 200}, &view);  // reaches y 550..750, the view ends at 600
    // Inside both Item and the view, which covers y 400..600. The second tap is still within
    // Item's rectangle but outside the view, so it leaves no line.
    Tap({500, 580});
    Tap({500, 700});
    EXPECT_EQ(log, (Log{"Item down 0 500,580", "Item up 0 500,580", "Item click 0 500,580"}));
}

TEST_F(PointerRoutingTest, ReleaseElsewhereGivesUpButNoClick) {
    Logged("A", {300, 300}, {100, 100});
    ClickOnly* b = Element("B", {800, 300}, {100, 100}).AddComponent<ClickOnly>();
    (void)b;
    input->BeginTouch(0, {300, 300});
    input->EndTouch(0);  // seen as a press this frame and a release the next
    Frame();
    input->BeginTouch(1, {800, 300});
    Frame();  // finger 0 ends here, finger 1 presses B
    // Five pixels is too little for a drag and still inside B, which spans x 750..850, so the
    // click stands and carries the new position.
    input->MoveTouch(1, {805, 300});
    Frame();
    input->EndTouch(1);
    Frame();
    EXPECT_EQ(log, (Log{"A down 0 300,300", "A up 0 300,300", "A click 0 300,300", "B click 805,300"}));
    log.clear();
    // Pressed on A, released over B: A hears the release, nobody clicks.
    Down(0, {300, 300});
    // The move and the release arrive within one frame; the drag still begins and takes one step
    // before the release.
    input->MoveTouch(0, {800, 300});
    input->EndTouch(0);
    Frame();
    // The release goes to the object that was pressed, wherever the finger is, and the end of the
    // drag follows it.
    EXPECT_EQ(log, (Log{"A down 0 300,300", "A begin-drag 0 800,300", "A drag 0 800,300", "A up 0 800,300",
                        "A end-drag 0 800,300"}));
}

TEST_F(PointerRoutingTest, FingersLeaveThePointerTableOnceGone) {
    Logged("A", {300, 300}, {100, 100});
    for (int finger = 0; finger < 50; ++finger) Tap({300, 300}, finger);
    // One more frame for the last finger: an entry outlasts the frame of its release.
    Frame();
    EXPECT_EQ(events->Pointer(0), nullptr);
    EXPECT_EQ(events->Pointer(49), nullptr);
    EXPECT_NE(events->Pointer(-1), nullptr) << "the mouse stays";
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("click") != l.npos; }), 50);
    Down(7, {300, 300});
    EXPECT_NE(events->Pointer(7), nullptr) << "a finger still down stays";
}

TEST_F(PointerRoutingTest, DragSequenceWithThresholdAndTwoFingers) {
    Logged("Stick", {300, 300}, {300, 300});
    Logged("Pad", {1500, 500}, {600, 600});
    // The distance counts from the press: 5 pixels does nothing, while (20, 10) is about 22 and
    // starts the drag.
    Down(0, {300, 300});
    Move(0, {305, 300});  // under the 10-pixel threshold: no drag
    Down(4, {1500, 500});
    Move(0, {320, 310});  // past it: the drag begins and the first drag step runs
    Move(4, {1400, 450});
    Frame();  // no movement: no drag step
    Move(0, {340, 310});
    // Lifting one finger leaves the other's drag running; each pointer keeps its own press and
    // drag.
    Up(4);
    Up(0);
    // Both elements took the press as well as the drag, and the release is over them, so each
    // still gets its click after dragging.
    EXPECT_EQ(log, (Log{"Stick down 0 300,300", "Pad down 4 1500,500", "Stick begin-drag 0 320,310",
                        "Stick drag 0 320,310", "Pad begin-drag 4 1400,450", "Pad drag 4 1400,450",
                        "Stick drag 0 340,310", "Pad up 4 1400,450", "Pad click 4 1400,450", "Pad end-drag 4 1400,450",
                        "Stick up 0 340,310", "Stick click 0 340,310", "Stick end-drag 0 340,310"}));
    // The entry is still there right after the release, no longer pressed but with the place of
    // the press intact.
    PointerEvent* p = events->Pointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->pressed);
    EXPECT_EQ(p->pressPosition, Vec2(300, 300));
}

TEST_F(PointerRoutingTest, DragTakenByAParentCancelsTheChildsClick) {
    SceneObject& list = Element("List", {500, 500}, {400, 400});
    list.AddComponent<DragOnly>();
    SceneObject& item = Element("Item", {500, 500}, {100, 100}, &list);
    item.AddComponent<PressClickLog>();  // takes the press, not the drag
    Down(0, {500, 500});
    // Thirty pixels is past the threshold. Item has no drag handler, so the drag goes up to List.
    Move(0, {500, 530});
    Up(0);
    // Item hears its release as soon as List takes the drag, before the first drag step. The real
    // release then brings it neither a second "up" nor a click.
    EXPECT_EQ(log, (Log{"Item down 0 500,500", "List begin-drag 0 500,530", "Item up 0 500,530", "List drag 0 500,530",
                        "List end-drag 0 500,530"}));
}

TEST_F(PointerRoutingTest, MouseIsPointerMinusOneAndCancelledTouchesDoNotClick) {
    Logged("Button", {500, 500}, {200, 200});
    input->SetMousePosition({520, 480});
    input->PressMouseButton(0);
    input->ReleaseMouseButton(0);
    // One frame is enough for a mouse press and release together, where a touch needs a second
    // frame for its release.
    Frame();
    EXPECT_EQ(log, (Log{"Button down -1 520,480", "Button up -1 520,480", "Button click -1 520,480"}));
    log.clear();
    Down(2, {500, 500});
    input->CancelTouch(2);
    Frame();
    // A cancelled touch still ends with "up", so a pressed element is not left pressed.
    EXPECT_EQ(log, (Log{"Button down 2 500,500", "Button up 2 500,500"}));
}

TEST_F(PointerRoutingTest, IsPointerOverElement) {
    Element("Panel", {500, 500}, {200, 200});
    input->SetMousePosition({500, 500});
    Frame();
    // Hovering is enough; no button is down.
    EXPECT_TRUE(events->IsPointerOverElement(-1));
    input->SetMousePosition({900, 500});
    Frame();
    EXPECT_FALSE(events->IsPointerOverElement(-1));
    EXPECT_FALSE(events->IsPointerOverElement(7));  // never seen
}

TEST_F(PointerRoutingTest, WorldRaycasterForwardsPointersToWorldObjects) {
    SceneObject& camObject = world->CreateObject("Camera");
    camObject.AddComponent<Camera>();
    camObject.AddComponent<WorldRaycaster>();
    SceneObject& crate = world->CreateObject("Crate");
    crate.AddComponent<PointerLog>();
    std::vector<Ray> rays;
    // Takes the place of the physics ray cast, so the crate needs no collider and the test decides
    // what is hit.
    events->SetWorldPick([&](const Ray& ray, float, uint32_t, WorldHit& hit) {
        rays.push_back(ray);
        // Only what lies straight ahead is hit.
        if (ray.direction.z < 0.999f) return false;
        hit.object = &crate;
        hit.distance = 10.f;
        hit.point = ray.GetPoint(10.f);
        return true;
    });
    Tap({960, 540});
    EXPECT_EQ(log, (Log{"Crate down 0 960,540", "Crate up 0 960,540", "Crate click 0 960,540"}));
    ASSERT_FALSE(rays.empty());
    // The centre of the screen looks straight along +z from a camera left in its initial place.
    EXPECT_NEAR(rays[0].direction.z, 1.f, 1e-5f);
    log.clear();
    Tap({100, 100});  // the ray misses
    EXPECT_TRUE(log.empty());
    // The element has no handler, and still the crate behind it hears nothing.
    Element("HUD", {960, 540}, {100, 100});  // an element over the crate takes the pointer
    Tap({960, 540});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerRoutingTest, TheDefaultWorldPickIsAPhysicsRayCast) {
    SceneObject& camObject = world->CreateObject("Camera");
    camObject.AddComponent<Camera>();
    camObject.AddComponent<WorldRaycaster>();
    SceneObject& crate = world->CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 0, 10});
    crate.AddComponent<BoxCollider>();  // a unit box straight ahead
    crate.AddComponent<PointerLog>();
    // Brings physics up to date with the position just set, so that the ray cast finds the box
    // there.
    PhysicsWorld::Of(*world)->SyncTransforms();
    Tap({960, 540});
    ASSERT_NE(events->Pointer(0), nullptr);
    EXPECT_TRUE(events->Pointer(0)->pressHit.fromWorld);
    // A unit box centred at z = 10 has its near face at 9.5, which is where the ray enters.
    EXPECT_NEAR(events->Pointer(0)->pressHit.worldPosition.z, 9.5f, 1e-3f);
    Tap({100, 100});  // misses the box
    EXPECT_EQ(log, (Log{"Crate down 0 960,540", "Crate up 0 960,540", "Crate click 0 960,540"}));
}

// A handler that throws is logged; routing carries on.
struct Thrower : Component, PointerDownHandler {
    void OnPointerDown(PointerEvent&) override { throw std::runtime_error("bad press"); }
};

TEST_F(PointerRoutingTest, AThrowingHandlerIsLoggedAndTheRestRuns) {
    SceneObject& o = Logged("Button", {500, 500}, {200, 200});
    // Keeps the usual lines out of the log, leaving ClickOnly as the only writer.
    o.GetComponent<PointerLog>()->SetEnabled(false);
    o.AddComponent<Thrower>();
    o.AddComponent<ClickOnly>();
    Tap({500, 500});
    // The exception came during the press, but the press still counts, so the release ends in a
    // click.
    EXPECT_EQ(log, (Log{"Button click 500,500"}));
}

// Runs what a test gives it when selected, deselected or released.
struct Reacting : Component, SelectHandler, DeselectHandler, PointerUpHandler {
    std::function<void()> onSelect, onDeselect, onUp;
    void OnSelect() override {
        // An empty std::function throws when called, so a test sets only the reactions it needs.
        if (onSelect) onSelect();
    }
    void OnDeselect() override {
        if (onDeselect) onDeselect();
    }
    void OnPointerUp(PointerEvent&) override {
        if (onUp) onUp();
    }
};

// A handler may destroy at once the object the pointer is routed to (its own included); the
// routing then leaves that object alone, and never takes a new object made in its place for it.
TEST_F(PointerRoutingTest, AHandlerMayDestroyThePressedObjectAtOnce) {
    enum class Case { SelectDestroysItself, DeselectDestroysTheNextOne, ReleaseReplacesTheButton };
    for (Case k : {Case::SelectDestroysItself, Case::DeselectDestroysTheNextOne, Case::ReleaseReplacesTheButton}) {
        log.clear();
        SceneObject& menu = Logged("Menu", {1500, 500}, {200, 200});
        auto* menuReacting = menu.AddComponent<Reacting>();
        SceneObject& item = Logged("Item", {500, 500}, {200, 200});
        auto* reacting = item.AddComponent<Reacting>();
        // The reference `item` dangles once the object is destroyed; this one can be asked whether
        // it still exists.
        const Ref<SceneObject> itemRef(&item);
        switch (k) {
            // Destroying the item also destroys this function and its captures, so the call has to
            // be its last act.
            case Case::SelectDestroysItself: reacting->onSelect = [&] { world->DestroyImmediate(&item); }; break;
            case Case::DeselectDestroysTheNextOne:
                // Selects the menu first. The tap on the item then deselects it, and that handler
                // destroys the item just as it is about to be selected.
                Tap({1500, 500});
                ASSERT_EQ(events->CurrentSelected(), &menu);
                menuReacting->onDeselect = [&] { world->DestroyImmediate(&item); };
                break;
            case Case::ReleaseReplacesTheButton:
                reacting->onUp = [this, &item] {
                    // Copied to the stack, because the captured `this` is gone after the next line
                    // while the test object is still needed.
                    auto* test = this;  // this handler goes with the item
                    world->DestroyImmediate(&item);
                    test->Element("Fresh", {500, 500}, {200, 200}).AddComponent<ClickOnly>();
                };
                break;
        }
        // Drops the lines of the tap that selected the menu.
        log.clear();
        Tap({500, 500});
        EXPECT_FALSE(itemRef) << int(k);
        if (k != Case::ReleaseReplacesTheButton) {
            // Selection comes before the press is delivered, so an item destroyed by it must not
            // hear even "down". In the release case it has rightly heard the press, hence the
            // exception.
            for (const std::string& line : log) EXPECT_NE(line.rfind("Item", 0), 0u) << line;
        }
        // Fresh lies under the pointer at the release but was never pressed, so no click is due.
        EXPECT_EQ(std::count(log.begin(), log.end(), "Fresh click 500,500"), 0) << int(k);
        // Only the release case makes this object. With it and the menu removed, the next round
        // starts from an empty canvas.
        if (SceneObject* fresh = world->Find("Canvas/Fresh")) world->DestroyImmediate(fresh);
        world->DestroyImmediate(&menu);
    }
}

}  // namespace
