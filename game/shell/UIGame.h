#pragma once
// The game scene's interface controller: pauses and resumes play for the panels and tells
// listeners when the pause panel opens. Other components reach it through Instance().

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class UIGame : public engine::Component {
public:
    // Raised by Pause, before play stops.
    engine::Event<> OnPausePanelOpen;
    // Raised on the way back to the menu.
    engine::Event<> OnExitInMenu;

    // The last one created, while it lives.
    static UIGame* Instance() { return instance.Live(); }
    // The level was won or lost in this scene.
    static bool IsCompleted() { return _isCompleted; }

    // Resumes play, clears the level result and registers this one.
    void OnCreate() override;

    // Tells the pause-panel listeners, then pauses play under `owner`'s token.
    void Pause(std::string_view owner);
    // Pauses play under `owner`'s token only.
    void PauseGame(std::string_view owner);
    // Gives back `owner`'s token: play runs again once nobody else holds one.
    void Resume(std::string_view owner);

private:
    static inline bool _isCompleted = false;
    static inline engine::Ref<UIGame> instance;
};

}  // namespace game
