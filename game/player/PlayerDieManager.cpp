/*
 * Runs the stretch between the hero's death and his return as one routine spread over many frames.
 * OnPlayerDie sets deadEventTriggered and starts DeathSequence, which shows the panel, fades the
 * screen, clears enemies and calls RessurectPlayer near its end. Two private flags record what is
 * still to be undone: deathViewDue for the grey view and the mute, deathSequenceDue for the
 * sequence as a whole. OnDisable reads them to clean up when the object goes off midway. The
 * hero's last hit decides where he returns and whether he loses his weapon.
 */
#include "game/player/PlayerDieManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/animation/Animator.h"
#include "engine/core/RefCodec.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/input/Controls.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/player/PlayerManager.h"
#include "game/progress/equipping/VehicleGarage.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/MenuPanelManager.h"

ENGINE_REGISTER_COMPONENT(game::PlayerDieManager, "PlayerDieManager");

namespace game {

PlayerDieManager* PlayerDieManager::Instance() { return FindSceneInstance(instance); }

void PlayerDieManager::OnCreate() { instance.Reset(this); }

engine::SceneObject* PlayerDieManager::GetSpecificRagdoll(DamageType type) const {
    // List order decides: of two entries for the same damage type the first wins, even if its
    // ragdoll reference is empty, and the result is then null.
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == type) return changer.ChangedRagdoll.Get();
    return nullptr;
}

void PlayerDieManager::ResetPanel() {
    // The fade counts up from the alpha it finds, so a screen left black by an earlier death would
    // end the next fade at once.
    if (engine::Image* black = Links.BlackScreen.Get()) black->SetColor(engine::Color{0.f, 0.f, 0.f, 0.f});
    if (engine::Text* text = Links.DeadMessageText.Get()) text->SetText("");
}

void PlayerDieManager::OnPlayerDie() {
    // The flag is cleared only after RessurectPlayer, so a repeated call during the fade neither
    // raises the event again nor starts a second routine.
    if (deadEventTriggered) return;
    const engine::Ref<PlayerDieManager> self(this);
    deadEventTriggered = true;
    ResetPanel();
    PlayerDiedEvent(float(engine::Time::GameTime()));
    // Handlers of the event may destroy this manager, and so may the relation changes below, so
    // the Ref is read after both.
    if (!self.Get()) return;
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
        factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
        factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    }
    if (self.Get()) StartRoutine(DeathSequence());
}

namespace {

void SetGreyView(bool on) {
    if (GameManager* hub = GameManager::Instance())
        if (engine::Component* filter = hub->cam.Get()) filter->SetEnabled(on);
}

void ShowFadeImage(bool show) {
    if (GameManager* hub = GameManager::Instance())
        if (engine::SceneObject* image = hub->fadeinImg.Get()) image->SetActive(show);
}

}  // namespace

void PlayerDieManager::OnDisable() {
    // Switched off alone the sequence still runs; only the object's going off stops it.
    if (!deathSequenceDue || Owner().ActiveInHierarchy()) return;
    deathSequenceDue = false;
    // Once RessurectPlayer has given back view and sound this flag is false, and only the fade
    // image is left to hide. That is the case in the last two seconds of the sequence.
    if (deathViewDue) {
        deathViewDue = false;
        SetGreyView(false);
        SoundManager::instance().SetGameSoundMuted(false);
    }
    ShowFadeImage(false);
}

// With the default values the steps are 0.2 s of waiting, about ten frames of fade, 2 s of black,
// 1 s with the fade image, the revival, and 2 s more before that image goes.
engine::Routine PlayerDieManager::DeathSequence() {
    // Both flags are set before the first effect and the first wait, so OnDisable can undo the
    // effects at whatever wait the routine is stopped.
    deathSequenceDue = true;
    deathViewDue = true;
    SetGreyView(true);
    SoundManager::instance().SetGameSoundMuted(true);
    engine::Ref<engine::Animator> shownBefore;
    if (MenuPanelManager* menus = Links.MenuManager.Get()) {
        // Remembered before the dead panel takes its place, and held as a Ref because the panel
        // has to outlast several waits before it is reopened.
        shownBefore.Reset(menus->GetCurrentPanel());
        menus->OpenPanel(Links.DeadPanel.Get());
    }
    co_await engine::WaitSeconds{0.2f};
    GamePrefs::RaiseHandleMap(false);
    // The fade to black, a step a frame.
    while (engine::Image* black = Links.BlackScreen.Get()) {
        const float alpha = black->Alpha();
        // Written as a negated less-than so that an alpha that is not a number also ends the loop.
        if (!(alpha < BlackScreenLevel)) break;
        // A fade that would never get there jumps to the level.
        black->SetColor(engine::Color{0.f, 0.f, 0.f, FadeSpeed > 0.f ? alpha + FadeSpeed : BlackScreenLevel});
        co_await engine::EndOfFrame{};
    }
    // Done before the revival moves the hero, so the cleared circle lies around the place where he
    // died.
    if (const PlayerManager* players = PlayerManager::Instance())
        if (const Human* hero = players->Hero())
            EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(hero->GetTransform().Position(),
                                                                        ClearAroundRadius);
    co_await engine::WaitSeconds{DeadEventDelay};
    ShowFadeImage(true);
    co_await engine::WaitSeconds{1.f};
    RessurectPlayer();
    deadEventTriggered = false;
    if (MenuPanelManager* menus = Links.MenuManager.Get()) menus->OpenPanel(shownBefore.Get());
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    co_await engine::WaitSeconds{2.f};
    dieInCar = false;
    deathSequenceDue = false;
    ShowFadeImage(false);
    GamePrefs::RaiseHandleMap(true);
}

engine::SceneObject* PlayerDieManager::ResurrectPlace(const HitEntity& hero, bool& loseWeapon) const {
    loseWeapon = false;
    const HitEntity* killer = hero.LastHitOwner.Get();
    // Water is tested before the killer, so a drowned hero goes to a port even if the police hit
    // him last. If no port is left he falls through to the hospital and keeps his weapon.
    if (hero.LastDamageType == DamageType::Water) {
        const glm::vec3 at = hero.GetTransform().Position();
        engine::SceneObject* nearest = nullptr;
        float best = 0.f;
        for (const auto& ref : Ports) {
            engine::SceneObject* port = ref.Get();
            if (!port) continue;
            const glm::vec3 d = port->GetTransform().Position() - at;
            // The squared distance ranks the ports just as the true one would, without a root: an
            // offset of (3, 0, 4) gives 25.
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            // The first live port is taken whatever best holds; at equal distance the earlier port
            // stays.
            if (!nearest || distance < best) {
                nearest = port;
                best = distance;
            }
        }
        if (nearest) {
            loseWeapon = LostWeaponAfterDead;
            return nearest;
        }
        engine::Log::Warning("PlayerDieManager: no port for a death in water, resurrecting at the hospital");
    } else if (killer && killer->Faction == Faction::Police) {
        loseWeapon = LostWeaponAfterDead;
        return PoliceRessurectPoint.Get();
    }
    return HospitalRessurectPoint.Get();
}

void PlayerDieManager::RessurectPlayer() {
    const engine::Ref<PlayerDieManager> self(this);
    PlayerManager* players = PlayerManager::Instance();
    Human* hero = players ? players->Hero() : nullptr;
    if (!hero) return;
    const engine::Ref<Human> heroRef(hero);
    // Comes before the move, because Resurrect detaches the hero from his parent and wakes his
    // body. It may also destroy him or this manager, hence the check that follows.
    hero->Resurrect();
    if (!heroRef.Get() || !self.Get()) return;

    bool loseWeapon = false;
    engine::SceneObject* place = ResurrectPlace(*hero, loseWeapon);
    if (loseWeapon) {
        if (Player* player = dynamic_cast<Player*>(hero))
            player->LostCurrentWeapon();
        else if (WeaponController* weapons = WeaponController::OfHero())
            weapons->LostCurrentWeapon();
    }
    if (!heroRef.Get() || !self.Get()) return;

    // Causes are logged only when the hitter is still known. The tests are separate, so an
    // explosion caused by the police logs both events, and Death_By_NPC is kept for cases that are
    // neither.
    if (const HitEntity* killer = hero->LastHitOwner.Get()) {
        const DamageType type = hero->LastDamageType;
        const bool police = killer->Faction == Faction::Police;
        if (type == DamageType::Explosion) MyAdsScript::LogEvent("Death_By_Explosion");
        if (police) MyAdsScript::LogEvent("Death_By_Police");
        if (type == DamageType::Water) MyAdsScript::LogEvent("Death_By_Water");
        if (type != DamageType::Explosion && !police) MyAdsScript::LogEvent("Death_By_NPC");
    }

    // With no place set the hero stays where he is, and the remaining steps still run.
    if (place) {
        if (Player* player = dynamic_cast<Player*>(hero))
            if (DontGoThroughThings* guard = player->dontGoThroughThings.Live())
                guard->SetPrevPostion(place->GetTransform().Position());
        hero->GetTransform().SetPositionAndRotation(place->GetTransform().Position(), place->GetTransform().Rotation());
    }
    // The garage puts its vehicles back: the chosen one in the bay, fresh ones at the spots.
    if (VehicleGarage* garage = VehicleGarage::Instance()) {
        // ResetVehicle can destroy the garage as well as this manager, so each has its own Ref.
        const engine::Ref<VehicleGarage> garageRef(garage);
        garage->ResetVehicle();
        if (!self.Get()) return;
        if (VehicleGarage* still = garageRef.Get()) still->ResetLuxuryVehicle();
        if (!self.Get()) return;
    }
    deathViewDue = false;
    SetGreyView(false);
    SoundManager::instance().SetGameSoundMuted(false);
    // Calling an empty std::function throws, so it is tested first. The handler runs last, when
    // the hero already stands at his place.
    if (PlayerResurrectEvent) PlayerResurrectEvent(float(engine::Time::GameTime()));
}

}  // namespace game
