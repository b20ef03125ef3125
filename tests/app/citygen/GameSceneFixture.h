#pragma once
// The shipped game scene loaded into a world of its own over a fresh data folder, with the
// city's chances fixed by a seed, so that its traffic and people do the same every run. The
// tutorial hints are off unless a test asks for them (`withHints`).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectLayout.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/input/panels/ControlsPanelManager.h"
#include "game/runtime/Constants.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"
#include "support/HintsOff.h"
#include "support/TestWorld.h"

namespace citygen_testing {

class GameSceneTest : public ::testing::Test {
protected:
    // Loads the game scene; a failure to load fails the test (check HasFatalFailure()).
    void OpenGameScene(const char* folder, uint32_t seed) {
        engine::Log::SetQuiet(std::getenv("CITY_LOG") == nullptr);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::Files::SetPersistentDataPath(testing_support::MakeTempFolder(folder));
        engine::Preferences().Open(engine::Files::PersistentDataPath() + "/preferences.db");
        if (!withHints) testing_support::SwitchHintsOff();
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        engine::Random::SetSeed(seed);
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow(engine::EnumName(game::Constants::Scenes::Game)),
                  nullptr);
    }
    // Frames of 20 ms.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(0.02f);
    }
    // Frames until `done`, at most `limit` of them; whether it came.
    template <class F>
    bool FramesUntil(int limit, F done) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    // A control under the game's on-screen controls, switched on or off.
    engine::SceneObject& Control(const std::string& path) {
        engine::SceneObject* controls = world->Find("UI/Canvas/Game/Controls");
        engine::Transform* t = controls ? controls->GetTransform().FindChild(path) : nullptr;
        if (!t) throw std::runtime_error("no control " + path);
        return t->Owner();
    }
    // The kind of the open control panel.
    game::ControlsType OpenPanel() {
        game::ControlsPanelManager* panels = game::ControlsPanelManager::Instance();
        game::ControlPanel* open = panels ? panels->activePanel.Get() : nullptr;
        return open ? open->GetPanelType() : game::ControlsType::None;
    }

    // A finger down and up on the middle of the interface element at `path`.
    void Tap(const char* path) {
        engine::SceneObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        const auto corners = o->GetComponent<engine::RectLayout>()->WorldCorners();
        const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
        engine::InputSystem::Of(*world).BeginTouch(kTapFinger, centre);
        Frames(1);
        engine::InputSystem::Of(*world).EndTouch(kTapFinger);
        Frames(1);
    }
    // A finger on the on-screen stick at `stick` (a control path) pushed by (x, y) of its
    // reach, each clamped to 1; (0, 0) lifts it. `down` and `centre` keep the finger's state.
    void Push(int finger, bool& down, engine::Vec2& centre, const std::string& stick, float x, float y) {
        engine::InputSystem& in = engine::InputSystem::Of(*world);
        if (x == 0.f && y == 0.f) {
            if (down) in.EndTouch(finger);
            down = false;
            return;
        }
        if (!down) {
            centre = engine::Vec2(Control(stick).GetTransform().Position());
            in.BeginTouch(finger, centre);
            Frames(1);
            down = true;
        }
        in.MoveTouch(finger, centre + engine::Vec2(std::clamp(x, -1.f, 1.f), std::clamp(y, -1.f, 1.f)) * 100.f);
    }
    // On foot: the walking panel's move stick pushed towards `target` as seen from the camera,
    // the one who walks standing at `from`; lifted once he is there.
    void WalkTowards(int finger, bool& down, engine::Vec2& centre, const glm::vec3& from, const glm::vec3& target) {
        const engine::Transform& view = game::CameraManager::Instance()->GetCamera()->GetTransform();
        glm::vec3 forward = view.Forward(), right = view.Right(), to = target - from;
        forward.y = right.y = to.y = 0.f;
        if (glm::length(to) < 1e-3f) return Push(finger, down, centre, "", 0.f, 0.f);
        to = glm::normalize(to);
        Push(finger, down, centre, "Character/Walk/MoveStick", glm::dot(to, glm::normalize(right)), glm::dot(to, glm::normalize(forward)));
    }
    // The game as started anew over the same data folder: only what was stored remains.
    void Restart() {
        world.reset();
        engine::Preferences().Close();
        game::ShopManager::BoughtItemsCoins().Clear();
        game::ShopManager::BoughtItemsGems().Clear();
        game::PlayerStoreProfile::CurrentLoadout = game::Loadout();
        engine::Preferences().Open(engine::Files::PersistentDataPath() + "/preferences.db");
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow(engine::EnumName(game::Constants::Scenes::Game)), nullptr);
    }
    void TearDown() override {
        world.reset();
        engine::Preferences().Close();
        game::KelmRemoteConfig::ResetToDefaults();
    }
    // A minute of play brings the ad break, which pauses until its OK (the remote
    // `gameplay_timer_ad`, 60 s by default). A test about something else that plays that long
    // has the remote settings switch it off, as they may in the field.
    static void WithoutAdBreaks() { game::KelmRemoteConfig::gameplay_timer_ad = 0; }
    // How far right (x) and forward (y) to push the move stick to walk from `from` towards
    // `target` as the game camera sees it: a unit direction, or zero when already there.
    static engine::Vec2 StickTowardsFrom(const glm::vec3& from, const glm::vec3& target) {
        const engine::Transform& view = game::CameraManager::Instance()->GetCamera()->GetTransform();
        glm::vec3 forward = view.Forward(), right = view.Right(), to = target - from;
        forward.y = right.y = to.y = 0.f;
        if (glm::length(to) < 1e-3f) return {0.f, 0.f};
        to = glm::normalize(to);
        return {glm::dot(to, glm::normalize(right)), glm::dot(to, glm::normalize(forward))};
    }

    static constexpr int kTapFinger = 7;
    std::unique_ptr<engine::World> world;
    // Set before OpenGameScene: the new game's hints show as they do for a player.
    bool withHints = false;
};

}  // namespace citygen_testing
