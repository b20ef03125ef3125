#pragma once
// A camera rig for the camera mode tests: "GameCamera" holds the main camera (with the camera
// manager) and one object per mode, each with its configuration; the manager starts with the
// first mode added. ModeInput is an input preset whose slots the test sets.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/input/presets/GameInput.h"
#include "support/TestWorld.h"

namespace testing_support {

// Fills the camera slots with what the test set; Pan only while `panning`.
class ModeInput : public game::GameInput {
public:
    engine::Vec2 rotate{0.f};
    float zoom = 0.f;
    engine::Vec2 move{0.f};
    bool panning = false;
    engine::Vec2 pan{0.f};
    game::InputPreset PresetType() const override { return game::InputPreset::ThirdPerson; }
    void UpdateInput(game::InputArray& inputs) override {
        SetInput(inputs, game::InputType::Rotate, rotate);
        SetInput(inputs, game::InputType::Zoom, zoom);
        SetInput(inputs, game::InputType::Move, move);
        if (panning) SetInput(inputs, game::InputType::Pan, pan);
    }
};

class ModeTestWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::PhysicsWorld::Install(*world);
        target = &world->CreateObject("Hero").GetTransform();
        root = &world->CreateObject("GameCamera");
        root->SetActive(false);
        engine::SceneObject& cam = Child("Main Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<engine::Camera>();
        manager = cam.AddComponent<game::CameraManager>();
        manager->CameraTarget.Reset(target);
    }
    // A mode object with its configuration; the first one added is the start mode.
    template <class M, class C>
    M* AddMode(const std::string& name) {
        engine::SceneObject& o = Child(name);
        if constexpr (!std::is_void_v<C>) o.AddComponent<C>();
        M* mode = o.AddComponent<M>();
        if (!manager->ActivateModeOnStart) manager->ActivateModeOnStart.Reset(mode);
        return mode;
    }
    // Wakes the rig: the manager registers the modes and starts the first.
    void Start() { root->SetActive(true); }
    engine::SceneObject& Child(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root->GetTransform());
        return o;
    }
    engine::Transform& View() { return camera->GetTransform(); }

    engine::Transform* target = nullptr;
    engine::SceneObject* root = nullptr;
    engine::Camera* camera = nullptr;
    game::CameraManager* manager = nullptr;
};

}  // namespace testing_support
