#pragma once
// What follows the hero's death once the revive offer was declined: the death sequence
// (the dead panel, the grey view and the fade to black, sounds muted, enemies around
// cleared, the hero brought back at a hospital, the police point or a port, the death-cause
// events), and the special ragdolls chosen by the kind of the killing blow (a burnt body
// after an explosion, for instance). One per game scene.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/body/DamageType.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/MenuPanelManager.h"

namespace engine {
class SceneObject;
}

namespace game {

class HitEntity;

class PlayerDieManager : public engine::Component {
public:
    // Seconds before the death event; radius of the clean-up around the dead hero.
    static constexpr float DeadEventDelay = 2.f;
    static constexpr float ClearAroundRadius = 160.f;

    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        engine::Ref<engine::SceneObject> ChangedRagdoll;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("LastHitDamageType", &RagdolChanger::LastHitDamageType);
            v.Field("ChangedRagdoll", &RagdolChanger::ChangedRagdoll);
        }
    };

    // The interface the death sequence shows.
    struct UILinks {
        engine::Ref<MenuPanelManager> MenuManager;
        engine::Ref<engine::Animator> DeadPanel;
        engine::Ref<engine::Image> BlackScreen;
        engine::Ref<engine::Text> DeadMessageText;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("MenuManager", &UILinks::MenuManager);
            v.Field("DeadPanel", &UILinks::DeadPanel);
            v.Field("BlackScreen", &UILinks::BlackScreen);
            v.Field("DeadMessageText", &UILinks::DeadMessageText);
        }
    };

    using PlayerDied = engine::Event<float>;
    using PlayerResurrect = std::function<void(float)>;

    UILinks Links;
    // Alpha at which the fade stops, and alpha added per frame.
    float BlackScreenLevel = 1.f;
    float FadeSpeed = 0.1f;
    std::string DeadMessage;
    float TextTypingDelay = 0.2f;  // not read
    float WaitingTime = 1.f;       // not read
    // The current weapon is lost after a water or police death.
    bool LostWeaponAfterDead = true;
    int32_t HospitalRessurectCost = 500;  // not read: resurrection is free
    int32_t PoliceRessurectCost = 1000;   // not read
    engine::Ref<engine::SceneObject> HospitalRessurectPoint;
    engine::Ref<engine::SceneObject> PoliceRessurectPoint;
    // Resurrection places after a water death.
    std::vector<engine::Ref<engine::SceneObject>> Ports;
    // The hero died seated.
    bool dieInCar = false;
    std::vector<RagdolChanger> RagdolChangers;
    // Raised with the game time when the death sequence starts.
    PlayerDied PlayerDiedEvent;
    // Called with the game time after the resurrection; one handler.
    PlayerResurrect PlayerResurrectEvent;
    // A death sequence is running.
    bool deadEventTriggered = false;

    // The registered manager, else the first one in the scene; null when there is none.
    static PlayerDieManager* Instance();

    // The ragdoll template of the first changer for that damage type; null when none.
    engine::SceneObject* GetSpecificRagdoll(DamageType type) const;

    // Starts the death sequence, once: the hero becomes neutral to the police and their
    // friends, and after the waits is brought back (RessurectPlayer).
    void OnPlayerDie();
    // Brings the hero back: at the nearest port after drowning, at the police point when the
    // police killed him (losing the weapon with LostWeaponAfterDead), else at the hospital;
    // logs the death-cause events and tells the resurrect handler.
    void RessurectPlayer();
    // The black screen back to transparent black, the dead message empty.
    void ResetPanel();

    void OnCreate() override;
    // The manager going off mid-sequence gives back the sound, the colour and the hidden
    // fade image the sequence's end would have given back.
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Links", &PlayerDieManager::Links);
        v.Field("BlackScreenLevel", &PlayerDieManager::BlackScreenLevel);
        v.Field("FadeSpeed", &PlayerDieManager::FadeSpeed);
        v.Field("DeadMessage", &PlayerDieManager::DeadMessage);
        v.Field("TextTypingDelay", &PlayerDieManager::TextTypingDelay);
        v.Field("WaitingTime", &PlayerDieManager::WaitingTime);
        v.Field("LostWeaponAfterDead", &PlayerDieManager::LostWeaponAfterDead);
        v.Field("HospitalRessurectCost", &PlayerDieManager::HospitalRessurectCost);
        v.Field("PoliceRessurectCost", &PlayerDieManager::PoliceRessurectCost);
        v.Field("HospitalRessurectPoint", &PlayerDieManager::HospitalRessurectPoint);
        v.Field("PoliceRessurectPoint", &PlayerDieManager::PoliceRessurectPoint);
        v.Field("Ports", &PlayerDieManager::Ports);
        v.Field("RagdolChangers", &PlayerDieManager::RagdolChangers);
    }

private:
    // The sequence runs and its end is still to come; the view grey and the sound muted
    // until the hero is brought back.
    bool deathSequenceDue = false;
    bool deathViewDue = false;
    engine::Routine DeathSequence();
    // The place of the resurrection; none when the scene has none.
    engine::SceneObject* ResurrectPlace(const HitEntity& hero, bool& loseWeapon) const;

    static inline engine::Ref<PlayerDieManager> instance;
};

}  // namespace game
