#pragma once
// The hub of the game scene: the global debug switch, whether the player drives, and the
// map's canvas.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
}

namespace game {

class GameManager : public engine::Component {
public:
    // The global debug switch: debug log lines are written only while it is set. Off at
    // start; nothing in the game sets it (a developer does, in a debugger or a test).
    static inline bool ShowDebugs = false;

    // The hub: the first GameManager created while none lives; null without one.
    static GameManager* Instance() { return instance.Live(); }

    // True while the player drives: the on-foot camera clears it when it is shown, the
    // vehicle camera sets it when shown and clears it when hidden. Pickups and the shark
    // bite read it.
    bool playerIsDriving = false;
    // The map's canvas, switched by the on-foot camera.
    engine::Ref<engine::Canvas> miniMapCanvas;

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("playerIsDriving", &GameManager::playerIsDriving);
        v.Field("miniMapCanvas", &GameManager::miniMapCanvas);
    }

private:
    static inline engine::Ref<GameManager> instance;
};

}  // namespace game
