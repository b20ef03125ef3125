#pragma once
// A world with an over-the-screen canvas on a 1920 x 1080 screen, and helpers to build
// interface elements and to drive pointers frame by frame.

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceEvents.h"
#include "engine/ui/RectLayout.h"
#include "support/TestWorld.h"

namespace ui_test {

class InterfaceTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        savedDevice = engine::Device();
        engine::Device().screenWidth = 1920;
        engine::Device().screenHeight = 1080;
        input = &engine::InputSystem::Of(*world);
        engine::SceneObject& root = world->CreateObject("Canvas");
        canvas = root.AddComponent<engine::Canvas>();
        events = &engine::InterfaceEvents::Of(*world);
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::Device() = savedDevice;
    }

    // An element centred at `centre` (pixels from the bottom-left of the screen) of `size`,
    // under `parent` (the canvas by default), with an image that catches pointers.
    engine::SceneObject& Element(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&(parent ? *parent : canvas->Owner()).GetTransform(), false);
        auto* r = o.AddComponent<engine::RectLayout>();
        r->SetAnchors(engine::Vec2(0.f), engine::Vec2(0.f));  // from the parent's bottom-left
        r->SetSizeDelta(size);
        engine::Vec2 origin{0.f};
        if (parent) {
            const auto corners = parent->GetComponent<engine::RectLayout>()->WorldCorners();
            origin = engine::Vec2(corners[0]);
        }
        r->SetAnchoredPosition(centre - origin);
        o.AddComponent<engine::Image>();
        return o;
    }

    void Frame() { world->Frame(1.f / 60.f); }
    void Down(int finger, engine::Vec2 at) {
        input->BeginTouch(finger, at);
        Frame();
    }
    void Move(int finger, engine::Vec2 to) {
        input->MoveTouch(finger, to);
        Frame();
    }
    void Up(int finger) {
        input->EndTouch(finger);
        Frame();
    }
    void Tap(engine::Vec2 at, int finger = 0) {
        Down(finger, at);
        Up(finger);
    }

    engine::DeviceInfo savedDevice;
    engine::InputSystem* input = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::InterfaceEvents* events = nullptr;
};

}  // namespace ui_test
