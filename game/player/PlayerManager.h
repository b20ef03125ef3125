#pragma once
// Access to the current hero for the rest of the game: his Player component, weapon and
// locomotion controllers, the ragdoll he falls into, the entity enemies aim at, and whether
// the hero can see someone. At start-up it sets up the hero placed in the scene; it swaps the
// hero's model for another one (a character item) and back. One per game scene.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AnimationController;
class CameraMode;
class HitEntity;
class Human;
class Player;
class StuffHelper;
class PlayerSetuperHelper;
class WeaponController;

class PlayerManager : public engine::Component {
public:
    // Obstacles for the sight-line test, and its default range.
    uint32_t PlayerSignlineMask = 0;
    float PlayerSignlineRadius = 50.f;

    // The registered manager, else the first one in the scene; null when there is none.
    static PlayerManager* Instance();

    // --- the current hero
    // His Player component: the one set up at start-up, else the combat registry's hero when
    // he is a Player; null without one.
    game::Player* Player() const;
    // The hero's body as the combat registry knows it (a Player or a plain human body), or null.
    Human* Hero() const;
    game::WeaponController* WeaponController() const;
    game::AnimationController* AnimationController() const;
    // The hero placed in the scene and his controllers.
    game::Player* DefaulPlayer() const { return defaultPlayer.Get(); }
    game::WeaponController* DefaultWeaponController() const { return defaultWeaponController.Get(); }
    game::AnimationController* DefaulAnimationController() const { return defaultAnimationController.Get(); }
    // The dressing rigs: the current model's, the scene hero's and his ragdoll's (which starts
    // with the hero's own default clothes).
    StuffHelper* CurrentStuffHelper() const { return currentStuffHelper.Get(); }
    StuffHelper* DefaultStuffHelper() const { return defaultStuffHelper.Get(); }
    StuffHelper* DefaultRagdollStuffHelper() const { return defaultRagdollStuffHelper.Get(); }
    // The current hero is the one placed in the scene.
    bool PlayerIsDefault() const;
    // The model in use is the scene's own instance.
    bool IsOriginalPlayer() const;
    // The hero is in a vehicle get-in or get-out animation.
    bool IsGettingInOrOut() const;
    // The current weapon is a gun that is reloading.
    bool WeaponIsRecharging() const;

    // The ragdoll the hero falls into, made inactive from the hero's ragdoll template on
    // first use; null while the hero has none.
    engine::SceneObject* PlayerRagdoll();
    // What enemies aim at: the status of the ragdoll the hero lies as, else the hero himself
    // (in a vehicle, its driver once vehicles have one).
    HitEntity* PlayerAsTarget() const;

    // Whether nothing on PlayerSignlineMask lies between the hero's aim point and the
    // target's, within min(distance, maxDistance) of the hero. Without a hero nothing is in
    // the way.
    bool OnPlayerSignline(const HitEntity* target, float maxDistance) const;
    bool OnPlayerSignline(const HitEntity* target) const { return OnPlayerSignline(target, PlayerSignlineRadius); }
    // Whether nothing on PlayerSignlineMask lies on the line from the hero's position to the
    // target's. Without a hero nothing is in the way.
    bool OnPlayerSignline(const engine::Transform* target) const;

    // The instance, then the set-up of the hero placed in the scene.
    void OnCreate() override;
    // Takes the scene's Player as the current and default hero, makes his ragdoll instance,
    // runs his initializer and remembers the camera's start mode. Nothing without a Player.
    void SetUpDefaultPlayer();
    // The default model's set-up record, running the start-up set-up first when it is unset;
    // null without a hero.
    PlayerSetuperHelper* GetDefaultHelper();

    // Puts a copy of `heroTemplate` (a hero model with its set-up record) in the hero's place
    // and makes it the hero: the previous model leaves its seat and ragdoll and is destroyed,
    // or switched off when it is the scene's own; the new one gets its ragdoll instance, the
    // camera, map and on-screen widgets, its camera mode and collision configuration. A
    // model without a set-up record gets one made from its own components (logged).
    void SwitchPlayer(const engine::SceneObject& heroTemplate);
    // Back to the scene's own hero, in the place and facing of the model in use. Nothing while
    // the scene's own is in use.
    void ResetPlayer();

    // The model's set-up record; a model without one gets one made from its own components
    // (logged).
    static PlayerSetuperHelper* RecordOf(engine::SceneObject& model);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PlayerSignlineMask", &PlayerManager::PlayerSignlineMask);
        v.Field("PlayerSignlineRadius", &PlayerManager::PlayerSignlineRadius);
    }

private:
    // What both switches do first: the hero leaves his car form, his seat and his ragdoll.
    // False when that destroyed the manager.
    bool LeaveCurrentModel();
    // The model in use leaves: destroyed when it is not the scene's own, else switched off.
    void DropCurrentModel();
    // Points the current hero at the components of `record`.
    void TakeComponents(const PlayerSetuperHelper& record);
    // The set-up of the model of `record`, then its initializer. False when the manager is
    // gone afterwards.
    bool SetUpModel(PlayerSetuperHelper& record);
    // The quest arrow again and the default model's super kick reset.
    void AfterSwitch();

    static inline engine::Ref<PlayerManager> instance;
    engine::Ref<game::Player> player;
    engine::Ref<game::WeaponController> weaponController;
    engine::Ref<game::AnimationController> animationController;
    engine::Ref<game::Player> defaultPlayer;
    engine::Ref<game::WeaponController> defaultWeaponController;
    engine::Ref<game::AnimationController> defaultAnimationController;
    engine::Ref<engine::SceneObject> defaultPlayerInstance;
    engine::Ref<engine::SceneObject> currPlayerInstance;
    engine::Ref<engine::SceneObject> defaultRagdollInstance;
    engine::Ref<engine::SceneObject> playerRagdollInstance;
    engine::Ref<CameraMode> defaulCameraMode;
    engine::Ref<StuffHelper> currentStuffHelper;
    engine::Ref<StuffHelper> defaultStuffHelper;
    engine::Ref<StuffHelper> defaultRagdollStuffHelper;
    engine::Ref<PlayerSetuperHelper> defaultHelper;
    // The hero whose template made the ragdoll instance.
    engine::Ref<Human> ragdollOwner;
};

}  // namespace game
