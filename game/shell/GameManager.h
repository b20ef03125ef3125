#pragma once
// The hub of the game scene: the global debug switch, whether the player drives (a boat or
// anything else), the map's canvas, and the boat collider and surface sensor the vehicle
// camera switches.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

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
    // Set while the player drives a boat: the vehicle camera then lets the boat's body move
    // freely when it is shown.
    bool playerIsDrivingBoat = false;
    // Shown while a boat is driven, hidden otherwise.
    engine::Ref<engine::SceneObject> boatCollider;
    // Hidden while a boat is driven, shown otherwise.
    engine::Ref<engine::SceneObject> surfaceSensor;

    // Shows or hides the boat collider.
    void HandleBoatCollider(bool temp);
    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("playerIsDriving", &GameManager::playerIsDriving);
        v.Field("miniMapCanvas", &GameManager::miniMapCanvas);
        v.Field("playerIsDrivingBoat", &GameManager::playerIsDrivingBoat);
        v.Field("boatCollider", &GameManager::boatCollider);
        v.Field("surfaceSensor", &GameManager::surfaceSensor);
    }

private:
    static inline engine::Ref<GameManager> instance;
};

}  // namespace game
