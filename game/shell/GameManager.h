#pragma once
// The hub of the game scene: the global debug switch, where the player died, the death's
// grey-scale filter and fade image, whether the player drives (a boat or anything else), the
// map's canvas, the boat collider and surface sensor the vehicle camera switches, the
// rewarded-video buttons, and the one door to the rewarded offer panel.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/RewardType.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/UIGame.h"

#include "engine/ui/Canvas.h"

namespace engine {
class SceneObject;
}

namespace game {

class DrivableVehicle;
class HumanoidStatusNPC;

class GameManager : public engine::Component {
public:
    // The train's controls on the hub.
    struct TrainComponent {
        // The train's get-in button, shown while the hero's sensor touches the train.
        engine::Ref<engine::SceneObject> getInBtn;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("getInBtn", &TrainComponent::getInBtn);
        }
    };

    // The global debug switch: debug log lines are written only while it is set. Off at
    // start; nothing in the game sets it (a developer does, in a debugger or a test).
    static inline bool ShowDebugs = false;

    // The hub: the first GameManager created while none lives; null without one.
    static GameManager* Instance() { return instance.Live(); }

    // Where the player died: his position, or that of the vehicle he sat in.
    glm::vec3 playerPos{0.f};
    // The grey-scale camera filter, switched on while the hero lies dead.
    engine::Ref<engine::Component> cam;
    // Shown while the hero is brought back.
    engine::Ref<engine::SceneObject> fadeinImg;
    // True while the player drives: the on-foot camera clears it when it is shown, the
    // vehicle camera sets it when shown and clears it when hidden. Pickups and the shark
    // bite read it.
    bool playerIsDriving = false;
    // Set while the player drives a boat: the vehicle camera then lets the boat's body move
    // freely when it is shown.
    bool playerIsDrivingBoat = false;
    // Shown while a boat is driven, hidden otherwise.
    engine::Ref<engine::SceneObject> boatCollider;
    // Hidden while a boat is driven, shown otherwise.
    engine::Ref<engine::SceneObject> surfaceSensor;
    // The rewarded-video buttons; the player's death hides all three.
    engine::Ref<engine::SceneObject> watchVideoHealthBtn;
    engine::Ref<engine::SceneObject> watchVideoPoliceBtn;
    engine::Ref<engine::SceneObject> watchVideoStaminaBtn;
    // Pauses and resumes play for the panels.
    engine::Ref<UIGame> uiGame;
    // The rewarded offer panel.
    engine::Ref<UniversalPopup> universalPopup;
    // The map's canvas, switched by the on-foot camera.
    engine::Ref<engine::Canvas> miniMapCanvas;

    // Shows or hides the boat collider.
    void HandleBoatCollider(bool temp);
    // The only way to open and close the offer panel. Opening (status true) hides the map,
    // pauses play and sets the panel up for the kind, with the world object that offers it;
    // closing shows the map, gives back the offer's pause (play runs unless another panel or
    // dialog still holds its own) and clears the kind.
    void HandleUniversalPopup(bool status, engine::SceneObject* activeObj, RewardType rewardType);
    static constexpr const char* PopupPauseToken = "UniversalPopup";
    // Whether the offer panel is open with that kind.
    bool IsOfferOpen(RewardType rewardType) const;
    TrainComponent trainComponent;
    // The police vehicles, kept by the traffic manager.
    std::vector<engine::Ref<engine::SceneObject>> policeVehicles;

    // Entry into a vehicle that a rewarded video unlocks: with internet the video of
    // "Env_vehicles" is offered and its reward unlocks the vehicle and presses the get-in
    // button again; without internet the vehicle is unlocked and the button pressed at once.
    void GetInSpecialVehicle();
    void OnCreate() override;

    // Kill counters for analytics, 0 at the start of every game scene. Each counts to 30
    // ("Limit exceeded" after that) and logs its event at the first kill and at every fifth.
    int32_t npDeath = 0;
    int32_t carExplosed = 0;
    int32_t dinoKilled = 0;
    int32_t sharkKilled = 0;
    static constexpr int32_t KillCountLimit = 30;
    // An NPC killed by the player's side.
    void NPCDeathByPlayer(HumanoidStatusNPC* npc);
    // Every vehicle's death, whoever caused it.
    void CarExplosedByPlayer(DrivableVehicle* vehicle);
    // A wandering animal's or an enemy shark's death, by its behaviour component.
    void DinoKilledByPlayer(engine::Component* animal);
    void SharkKilledByPlayer(engine::Component* shark);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("playerPos", &GameManager::playerPos);
        v.Field("cam", &GameManager::cam);
        v.Field("fadeinImg", &GameManager::fadeinImg);
        v.Field("playerIsDriving", &GameManager::playerIsDriving);
        v.Field("playerIsDrivingBoat", &GameManager::playerIsDrivingBoat);
        v.Field("boatCollider", &GameManager::boatCollider);
        v.Field("surfaceSensor", &GameManager::surfaceSensor);
        v.Field("watchVideoHealthBtn", &GameManager::watchVideoHealthBtn);
        v.Field("watchVideoPoliceBtn", &GameManager::watchVideoPoliceBtn);
        v.Field("watchVideoStaminaBtn", &GameManager::watchVideoStaminaBtn);
        v.Field("uiGame", &GameManager::uiGame);
        v.Field("universalPopup", &GameManager::universalPopup);
        v.Field("miniMapCanvas", &GameManager::miniMapCanvas);
        v.Field("trainComponent", &GameManager::trainComponent);
    }

private:
    static inline engine::Ref<GameManager> instance;
};

}  // namespace game
