/*
 * Plays the menu by feeding touches into the input system. Each tap spans two calls: one puts the
 * finger down on the first active button of the list, the next lifts it.
 */
#include "MenuAutoPlay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectLayout.h"

namespace city {

const char* const MenuAutoPlay::kButtons[] = {"Menu/Privacy/Agree", "Menu/Avatar/Ok", "Menu/Profile/Ok",
                                              "Menu/Customization/Next", "Menu/Main/Play", nullptr};

void MenuAutoPlay::BeforeFrame(engine::World& world) {
    engine::InputSystem& input = engine::InputSystem::Of(world);
    // The lift takes a call of its own, so one whole world frame runs with the finger down.
    if (down_) {
        input.EndTouch(kFinger);
        down_ = false;
        return;
    }
    const double now = world.GetClock().unscaledTime;
    if (now - lastTapAt_ < kSecondsBetweenTaps || world.ActiveScene().Name() != "Menu") return;
    for (const char* const* path = kButtons; *path; ++path) {
        engine::SceneObject* button = world.Find(*path);
        if (!button || !button->ActiveInHierarchy()) continue;
        engine::RectLayout* layout = button->GetComponent<engine::RectLayout>();
        if (!layout) continue;
        const auto corners = layout->WorldCorners();
        // Corners 0 and 2 are taken as opposite: (100, 40) and (300, 120) give the middle (200,
        // 80).
        input.BeginTouch(kFinger, {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f});
        down_ = true;
        lastTapAt_ = now;
        if (lastTapped_ != *path) engine::Log::Info(std::string("city --play taps ") + *path);
        lastTapped_ = *path;
        return;
    }
}

}  // namespace city
