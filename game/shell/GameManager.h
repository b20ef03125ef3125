#pragma once
// The hub of the game scene. It holds the scene references the shell and gameplay share (the
// hero's root, the camera manager, the phone, the cheat panel, the offer panel, the train and
// ridden-animal rigs, the boat collider and surface sensor the vehicle camera switches, the
// rewarded-video buttons) and serves the shell's requests: the start-up of the scene's ad hints
// and cheat lists, the rewarded videos for health, stamina, police and special vehicles, the
// pause and cheat panels' events and ads, the phone, riding an animal and the train, the kill
// counters for analytics, and the one door to the rewarded offer panel. It has no per-frame
// work.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/camera/CameraManager.h"
#include "game/camera/RideFollowCamera.h"
#include "game/player/Player.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/services/RewardType.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/CheatsManager.h"
#include "game/shell/Outfit.h"
#include "game/shell/UIGame.h"
#include "game/vehicles/train/TrainManager.h"
#include "game/vehicles/train/TrainSpecific.h"

namespace engine {
class NavMeshAgent;
class SceneObject;
}

namespace game {

class AnimationController;
class DontGoThroughThings;
class DrivableVehicle;
class HumanoidStatusNPC;
class Player;

class GameManager : public engine::Component {
public:
    // The train rig: its get-in button, what shows while aboard, the train's points and the
    // follower that moves it.
    struct TrainComponent {
        // Shown while the hero's sensor touches the train, and while he is aboard.
        engine::Ref<engine::SceneObject> getInBtn;
        std::vector<engine::Ref<engine::SceneObject>> trainComponents;
        engine::Ref<TrainSpecific> trainSpecific;
        engine::Ref<engine::SplineFollower> trainSpline;
        // True while he is aboard.
        bool getInTrain = false;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("getInBtn", &TrainComponent::getInBtn);
            v.Field("trainComponents", &TrainComponent::trainComponents);
            v.Field("trainSpecific", &TrainComponent::trainSpecific);
            v.Field("trainSpline", &TrainComponent::trainSpline);
            v.Field("getInTrain", &TrainComponent::getInTrain);
        }
    };
    // The ridden-animal rig: what shows on foot, what shows riding, the ride button and the
    // follow camera of the ride.
    struct AnimalComponent {
        std::vector<engine::Ref<engine::SceneObject>> playerComponents;
        std::vector<engine::Ref<engine::SceneObject>> animalComponents;
        engine::Ref<engine::Button> getOnAnimal;
        engine::Ref<engine::Image> animalRideBtn;
        engine::Ref<RideFollowCamera> playerCamera;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("playerComponents", &AnimalComponent::playerComponents);
            v.Field("animalComponents", &AnimalComponent::animalComponents);
            v.Field("getOnAnimal", &AnimalComponent::getOnAnimal);
            v.Field("animalRideBtn", &AnimalComponent::animalRideBtn);
            v.Field("playerCamera", &AnimalComponent::playerCamera);
        }
    };

    // A kill counter stops counting at this many, having told analytics at 1 and each 5th.
    static constexpr int32_t KillCountLimit = 30;
    static constexpr float RewardButtonShowBelow = 0.2f;
    static constexpr float RewardButtonHideAbove = 0.95f;
    static constexpr int32_t RewardedStamina = 10000;
    static constexpr float PoliceReturnRadius = 160000.f;
    static constexpr const char* PopupPauseToken = "UniversalPopup";
    static constexpr const char* PanelPauseToken = "GameManagerPanel";

    // The global debug switch: debug log lines are written only while it is set. Off at
    // start; nothing in the game sets it (a developer does, in a debugger or a test).
    static inline bool ShowDebugs = false;

    // The hub: the first GameManager created while none lives; null without one.
    static GameManager* Instance() { return instance.Live(); }

    // --- fields, in declaration order
    // The train's driving, on the hub's own object (taken from it on creation).
    engine::Ref<TrainManager> trainManager;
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
    bool IsTransformersGame = false;
    // Vehicles spawned by the phone's cheats, and the police vehicles the traffic keeps.
    std::vector<engine::Ref<engine::SceneObject>> cheatVehicles;
    std::vector<engine::Ref<engine::SceneObject>> policeVehicles;
    // Its camera target is the hero from the start.
    engine::Ref<CameraManager> CM;
    // The hero's root.
    engine::Ref<engine::Transform> Characters;
    engine::Ref<engine::SceneObject> CheatActivatedScreen;
    // The phone's open button and panel, and whether the phone is out.
    engine::Ref<engine::SceneObject> phoneCallButtonOpen;
    engine::Ref<engine::SceneObject> phoneCallPanel;
    bool phoneCallState = false;
    // Two lists of cheat rows (the pause cheat panel's and the phone's): each row's first child
    // shows the cheat's name, its second the code.
    engine::Ref<engine::SceneObject> cheatCodes;
    engine::Ref<engine::SceneObject> cheatCodes2;
    engine::Ref<engine::Animator> cheatPanel;
    // The hint that an ad unlocks the codes.
    engine::Ref<engine::SceneObject> cheatCodeText;
    std::vector<CheatsManager> cheatManager;
    std::vector<engine::Ref<engine::SceneObject>> HeadHelmetCheatManager;
    std::vector<engine::Ref<engine::SceneObject>> braceletLeftCheatManager;
    std::vector<engine::Ref<engine::SceneObject>> braceletRightCheatManager;
    // The rewarded-video buttons; the player's death hides all three.
    engine::Ref<engine::SceneObject> watchVideoHealthBtn;
    engine::Ref<engine::SceneObject> watchVideoPoliceBtn;
    engine::Ref<engine::SceneObject> watchVideoStaminaBtn;
    // The top-right HUD group and its two parents: the main HUD and the phone.
    engine::Ref<engine::Transform> topRight;
    engine::Ref<engine::Transform> main;
    engine::Ref<engine::Transform> mobile;
    // The fire button, pressed by Shoot.
    engine::Ref<engine::SceneObject> ShootBtn;
    // The hint on the pause button that an ad follows.
    engine::Ref<engine::SceneObject> pauseAd;
    // Pauses and resumes play for the panels.
    engine::Ref<UIGame> uiGame;
    // The rewarded offer panel.
    engine::Ref<UniversalPopup> universalPopup;
    // The map's canvas, switched by the on-foot camera.
    engine::Ref<engine::Canvas> miniMapCanvas;
    game::Outfit outfit;
    TrainComponent trainComponent;
    AnimalComponent animalComponent;
    // The interface's input-event object, shown when the hero boards the train.
    engine::Ref<engine::SceneObject> eventSystem;
    // Hints that an ad follows, each shown exactly while its switch is on.
    engine::Ref<engine::SceneObject> pauseAdText;
    engine::Ref<engine::SceneObject> mobileSpawnAdText;
    engine::Ref<engine::SceneObject> mobileLeaveAdText;
    engine::Ref<engine::SceneObject> cheatAdText1;
    engine::Ref<engine::SceneObject> mapAdText;
    // The hero's parts switched off while he rides an animal or the train.
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::Collider> playerCollider;
    engine::Ref<Player> player;
    engine::Ref<AnimationController> animationController;
    engine::Ref<game::DontGoThroughThings> DontGoThroughThings;
    engine::Ref<engine::NavMeshAgent> agent;
    // Kills for analytics, from 0 in every game scene.
    int32_t npDeath = 0;
    int32_t carExplosed = 0;
    int32_t dinoKilled = 0;
    int32_t sharkKilled = 0;

    // --- start-up
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    // The ad hints, each exactly while its switch is on.
    void HandleAdTextsWithRCs();

    // --- the offer panel
    // The only way to open and close the offer panel. Opening (status true) hides the map,
    // pauses play and sets the panel up for the kind, with the world object that offers it;
    // closing shows the map, gives back the offer's pause (play runs unless another panel or
    // dialog still holds its own) and clears the kind.
    void HandleUniversalPopup(bool status, engine::SceneObject* activeObj, RewardType rewardType);
    // Whether the offer panel is open with that kind.
    bool IsOfferOpen(RewardType rewardType) const;

    // --- the phone
    // Takes the phone out or puts it away; ignored while the hero swims.
    void PhoneCallToggle();
    // Entering water puts the phone away without the closing's bookkeeping, so that the next
    // toggle closes.
    void OffMobileWhileSwimming();
    void ShowMobileLeaveInter();

    // --- rewarded videos
    void HandleBoatCollider(bool temp);
    // The health and stamina buttons show below 0.2 and hide above 0.95 of their bar.
    void ShowHealthBtnOnLowHealth(float value);
    void ShowStaminaBtnOnLowStamina(float value);
    void ShowRewardedHealth();
    void ShowRewardedStamina();
    // The police button shows from two wanted stars; at none the police forget him.
    void ShowPoliceBtnOnTwoStars(float value);
    void ShowRewardedPolice();
    void PoliceRewardedBtnWatched();
    // Entry into a vehicle that a rewarded video unlocks: with internet the video of
    // "Env_vehicles" is offered and its reward unlocks the vehicle and presses the get-in
    // button again; without internet the vehicle is unlocked and the button pressed at once.
    void GetInSpecialVehicle();

    // --- the pause and cheat panels
    void OnPausePanelOpened();
    void OnPauseResume();
    void OnPauseHome();
    void OnPausePanelClosed() { LogEvent("PausePanel_Closed"); }
    void OnSettingsPanelOpened() { LogEvent("Pause_SettingsPanel_Opened"); }
    void OnSettingsPanelClosed() { LogEvent("Pause_SettingsPanel_Closed"); }
    void OnCheatPanelOpened() { LogEvent("Pause_CheatPanel_Opened"); }
    void OnCheatPanelClosed() { LogEvent("Pause_CheatPanel_Closed"); }
    void OnPauseSettings() { LogEvent("Pause_Settings_Btn"); }
    void OnPauseCheat() { LogEvent("Pause_Cheat_Btn"); }
    void OnPauseSettingsBack() {}
    void LogEvent(const std::string& name);
    // The codes open at once once an ad has unlocked them ("CheatAd" 1), else after one.
    void OpenCheatCode();
    void GiveCheatReward();
    void OpenCheatCodePanel_wrongCheat();
    void CloseCheatCode();
    // Pauses (or resumes) play and shows the panel.
    void OpenPanel(engine::Animator* panel);
    void ClosePanel(engine::Animator* panel);

    // --- small buttons
    // Presses the fire button for a tenth of a second when a gun is in hand.
    void Shoot();
    void SwapWeaponSprite() {}

    // --- kill counters
    void NPCDeathByPlayer(HumanoidStatusNPC* npc);
    void CarExplosedByPlayer(DrivableVehicle* vehicle);
    void DinoKilledByPlayer(engine::Component* dino);
    void SharkKilledByPlayer(engine::Component* shark);

    // --- riding an animal and the train
    void GetOnAnimal();
    void HandleAnimal(bool on);
    void GetOutOnAnimal();
    // From GetOnAnimal until GetOutOnAnimal.
    bool RidingAnimal() const { return ridingAnimal; }
    // The delayed end of a dismount: the animal's ride input goes off.
    void DiableInput();
    void GetInTrain();
    void HandleTrain(bool on);
    void GetOutOnTrain();
    // The hero's get-in triggers, as for a ride of the bicycle's kind.
    void SetGetInTrigger();
    // The hero's hips onto the train's.
    void SetPlayerRigOnTrain();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("trainManager", &GameManager::trainManager);
        v.Field("playerPos", &GameManager::playerPos);
        v.Field("cam", &GameManager::cam);
        v.Field("fadeinImg", &GameManager::fadeinImg);
        v.Field("playerIsDriving", &GameManager::playerIsDriving);
        v.Field("playerIsDrivingBoat", &GameManager::playerIsDrivingBoat);
        v.Field("boatCollider", &GameManager::boatCollider);
        v.Field("surfaceSensor", &GameManager::surfaceSensor);
        v.Field("IsTransformersGame", &GameManager::IsTransformersGame);
        v.Field("cheatVehicles", &GameManager::cheatVehicles);
        v.Field("policeVehicles", &GameManager::policeVehicles);
        v.Field("CM", &GameManager::CM);
        v.Field("Characters", &GameManager::Characters);
        v.Field("CheatActivatedScreen", &GameManager::CheatActivatedScreen);
        v.Field("phoneCallButtonOpen", &GameManager::phoneCallButtonOpen);
        v.Field("phoneCallPanel", &GameManager::phoneCallPanel);
        v.Field("phoneCallState", &GameManager::phoneCallState);
        v.Field("cheatCodes", &GameManager::cheatCodes);
        v.Field("cheatCodes2", &GameManager::cheatCodes2);
        v.Field("cheatPanel", &GameManager::cheatPanel);
        v.Field("cheatCodeText", &GameManager::cheatCodeText);
        v.Field("cheatManager", &GameManager::cheatManager);
        v.Field("HeadHelmetCheatManager", &GameManager::HeadHelmetCheatManager);
        v.Field("braceletLeftCheatManager", &GameManager::braceletLeftCheatManager);
        v.Field("braceletRightCheatManager", &GameManager::braceletRightCheatManager);
        v.Field("watchVideoHealthBtn", &GameManager::watchVideoHealthBtn);
        v.Field("watchVideoPoliceBtn", &GameManager::watchVideoPoliceBtn);
        v.Field("watchVideoStaminaBtn", &GameManager::watchVideoStaminaBtn);
        v.Field("topRight", &GameManager::topRight);
        v.Field("main", &GameManager::main);
        v.Field("mobile", &GameManager::mobile);
        v.Field("ShootBtn", &GameManager::ShootBtn);
        v.Field("pauseAd", &GameManager::pauseAd);
        v.Field("uiGame", &GameManager::uiGame);
        v.Field("universalPopup", &GameManager::universalPopup);
        v.Field("miniMapCanvas", &GameManager::miniMapCanvas);
        v.Field("outfit", &GameManager::outfit);
        v.Field("trainComponent", &GameManager::trainComponent);
        v.Field("animalComponent", &GameManager::animalComponent);
        v.Field("eventSystem", &GameManager::eventSystem);
        v.Field("pauseAdText", &GameManager::pauseAdText);
        v.Field("mobileSpawnAdText", &GameManager::mobileSpawnAdText);
        v.Field("mobileLeaveAdText", &GameManager::mobileLeaveAdText);
        v.Field("cheatAdText1", &GameManager::cheatAdText1);
        v.Field("mapAdText", &GameManager::mapAdText);
        v.Field("playerAnimator", &GameManager::playerAnimator);
        v.Field("playerCollider", &GameManager::playerCollider);
        v.Field("player", &GameManager::player);
        v.Field("animationController", &GameManager::animationController);
        v.Field("DontGoThroughThings", &GameManager::DontGoThroughThings);
        v.Field("agent", &GameManager::agent);
        v.Method("PhoneCallToggle", &GameManager::PhoneCallToggle);
        v.Method("ShowMobileLeaveInter", &GameManager::ShowMobileLeaveInter);
        v.Method("ShowHealthBtnOnLowHealth", &GameManager::ShowHealthBtnOnLowHealth);
        v.Method("ShowStaminaBtnOnLowStamina", &GameManager::ShowStaminaBtnOnLowStamina);
        v.Method("ShowPoliceBtnOnTwoStars", &GameManager::ShowPoliceBtnOnTwoStars);
        v.Method("ShowRewardedHealth", &GameManager::ShowRewardedHealth);
        v.Method("ShowRewardedStamina", &GameManager::ShowRewardedStamina);
        v.Method("ShowRewardedPolice", &GameManager::ShowRewardedPolice);
        v.Method("OnPausePanelOpened", &GameManager::OnPausePanelOpened);
        v.Method("OnPauseResume", &GameManager::OnPauseResume);
        v.Method("OnPauseHome", &GameManager::OnPauseHome);
        v.Method("OnPausePanelClosed", &GameManager::OnPausePanelClosed);
        v.Method("OnSettingsPanelOpened", &GameManager::OnSettingsPanelOpened);
        v.Method("OnSettingsPanelClosed", &GameManager::OnSettingsPanelClosed);
        v.Method("OnCheatPanelOpened", &GameManager::OnCheatPanelOpened);
        v.Method("OnCheatPanelClosed", &GameManager::OnCheatPanelClosed);
        v.Method("OnPauseSettings", &GameManager::OnPauseSettings);
        v.Method("OnPauseCheat", &GameManager::OnPauseCheat);
        v.Method("OnPauseSettingsBack", &GameManager::OnPauseSettingsBack);
        v.Method("OpenCheatCode", &GameManager::OpenCheatCode);
        v.Method("CloseCheatCode", &GameManager::CloseCheatCode);
        v.Method("Shoot", &GameManager::Shoot);
        v.Method("SwapWeaponSprite", &GameManager::SwapWeaponSprite);
        v.Method("GetOnAnimal", &GameManager::GetOnAnimal);
        v.Method("GetOutOnAnimal", &GameManager::GetOutOnAnimal);
        v.Method("DiableInput", &GameManager::DiableInput);
        v.Method("GetInTrain", &GameManager::GetInTrain);
        v.Method("GetOutOnTrain", &GameManager::GetOutOnTrain);
        v.Method("SetGetInTrigger", &GameManager::SetGetInTrigger);
        v.Method("SetPlayerRigOnTrain", &GameManager::SetPlayerRigOnTrain);
    }

private:
    engine::Routine AnimalSwitch(bool on);
    engine::Routine TrainSwitch(bool on);
    engine::Routine PressFire();
    void ReleaseFire();
    bool firePressed = false;
    // The hero's parts on or off, and his body's gravity and kinematic state.
    void SwitchPlayerParts(bool enabled, bool withAnimator);
    // The animal and train switch routines: a new switch replaces the one still waiting.
    engine::RoutineHandle animalSwitch;
    engine::RoutineHandle trainSwitch;
    bool ridingAnimal = false;
    // The ride input a dismount switches off a second later.
    engine::Ref<engine::Component> leftRideInput;
    static inline engine::Ref<GameManager> instance;
};

}  // namespace game
