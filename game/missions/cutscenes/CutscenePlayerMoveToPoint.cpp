/*
 * Leads the hero on foot to EndPosition as one step of a cutscene. StartScene looks up the hero,
 * his transform and his agent and starts the Walk routine. Walk waits until he is free of
 * vehicles, takes over hero and agent, then refreshes the path and tests for arrival at each
 * check. Between checks OnFrame turns the agent's steering target into locomotion input. EndScene
 * undoes the takeover, and the flags `leading` and `agentTaken` tell it how much there is to undo.
 */
#include "game/missions/cutscenes/CutscenePlayerMoveToPoint.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/physics/Body.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/metro/Metro.h"
#include "game/population/metro/MetroManager.h"

ENGINE_REGISTER_COMPONENT(game::CutscenePlayerMoveToPoint, "CutscenePlayerMoveToPoint");

namespace game {

void CutscenePlayerMoveToPoint::StartScene() {
    Cutscene::StartScene();
    // A new filter, so directions sampled in an earlier run don't bend the first steps of this
    // one.
    velocityFilter = InputFilter(10, 1.f);
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player() : nullptr;
    player.Reset(hero);
    playerTransform.Reset(hero ? &hero->GetTransform() : nullptr);
    agent.Reset(hero ? hero->agent.Get() : nullptr);
    // A repeated start replaces the running walk, or two routines would drive the same agent.
    if (walking) StopRoutine(walking);
    walking = StartRoutine(Walk());
}

bool CutscenePlayerMoveToPoint::HeroBusyWithVehicle() const {
    const Player* hero = player.Live();
    // A missing hero counts as free, so Walk goes on to Arrived, which then ends the scene.
    if (!hero) return false;
    if (hero->IsSeated()) return true;
    if (const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance(); entry && entry->inVehicle) return true;
    const PlayerManager* players = PlayerManager::Instance();
    return players && players->IsGettingInOrOut();
}

bool CutscenePlayerMoveToPoint::Arrived() const {
    const engine::Transform* hero = playerTransform.Live();
    const engine::Transform* end = EndPosition.Live();
    // A missing hero or end point counts as arrival, or the walk would have nothing to end it. The
    // distance includes height: at a reach of 0.5, a hero level with the point but 2 units above
    // it has not arrived.
    return !hero || !end || glm::distance(hero->Position(), end->Position()) <= DistanceToPoint;
}

engine::Routine CutscenePlayerMoveToPoint::Walk() {
    while (HeroBusyWithVehicle()) co_await engine::WaitSeconds{CheckPeriod};
    if (Player* hero = player.Live()) hero->SetEnabled(false);
    if (engine::NavMeshAgent* navigation = agent.Live()) {
        // The agent only plans the way from where the hero stands; his body walks it. Left to
        // move him itself it would hold him on the mesh's height, in the air to his feet.
        agentSettings = {navigation->UpdatePosition(), navigation->UpdateRotation(), navigation->Speed()};
        navigation->SetUpdatePosition(false);
        navigation->SetUpdateRotation(false);
        navigation->SetSpeed(0.f);
        navigation->SetEnabled(true);
        // From here on agentSettings holds the agent's real values, and EndScene may write them
        // back.
        agentTaken = true;
    }
    // There is no wait between switching the hero off and this line, so `leading` tells EndScene
    // reliably that his controls need restoring.
    leading = true;
    while (IsPlaying) {
        if (Arrived()) {
            // EndScene stops this very routine and clears its handle, so the walk returns straight
            // after.
            EndScene(true);
            co_return;
        }
        engine::NavMeshAgent* navigation = agent.Live();
        if (navigation && navigation->Enabled()) {
            // The agent no longer moves with the hero by itself, so it is put where his body has
            // got to before the way is planned again.
            if (const engine::Transform* hero = playerTransform.Live()) navigation->Warp(hero->Position());
            if (const engine::Transform* end = EndPosition.Live()) navigation->SetDestination(end->Position());
            // Only a metro station's walk-in has a track to clear, and only in a scene with a metro.
            if (MetroManager* metro = MetroManager::InstanceOrNull())
                if (Metro* station = metro->CurrentMetro.Live()) station->RemoveObstructive();
        }
        co_await engine::WaitSeconds{CheckPeriod};
    }
}

void CutscenePlayerMoveToPoint::OnFrame() {
    if (!IsPlaying || !leading) return;
    Player* hero = player.Live();
    const engine::NavMeshAgent* navigation = agent.Live();
    PlayerManager* players = PlayerManager::Instance();
    AnimationController* locomotion = hero && players ? players->AnimationController() : nullptr;
    if (!locomotion || !navigation) return;
    const glm::vec3 position = hero->GetTransform().Position();
    const glm::vec3 toTarget = navigation->SteeringTarget() - position;
    const float distance = glm::length(toTarget);
    // Standing exactly on the target gives a zero direction instead of a division by zero. A
    // target offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8), sampled as (0.6, 0.8).
    const glm::vec3 direction = distance > 0.f ? toTarget / distance : glm::vec3(0.f);
    velocityFilter.AddSample(glm::vec2(direction.x, direction.z));
    const glm::vec2 filtered = velocityFilter.GetValue();
    glm::vec3 move(filtered.x, 0.f, filtered.y);
    const float length = glm::length(move);
    // Filtering can shorten the vector, so it is brought back to length 1 and MoveSpeed alone sets
    // the pace: (0.3, 0.4) becomes (0.6, 0, 0.8).
    move = length <= 1e-5f ? glm::vec3(0.f) : move / length;
    AnimationController::Input record;
    record.camMove = move * MoveSpeed;
    const engine::Transform* end = EndPosition.Live();
    record.lookPos = (end ? end->Position() : position) + glm::vec3(0.f, 1.f, 0.f);
    record.AttackState = AttackState();
    locomotion->Move(record);
}

void CutscenePlayerMoveToPoint::EndScene(bool isCheck) {
    if (engine::NavMeshAgent* navigation = agent.Live()) {
        navigation->SetEnabled(false);
        // If the scene ends while Walk still waits for a vehicle, nothing was stored, and the
        // defaults in agentSettings must not reach the agent.
        if (agentTaken) {
            navigation->SetUpdatePosition(agentSettings.updatePosition);
            navigation->SetUpdateRotation(agentSettings.updateRotation);
            navigation->SetSpeed(agentSettings.speed);
        }
    }
    agentTaken = false;
    if (leading)
        if (Player* hero = player.Live()) {
            // The agent held him on the mesh while his body kept falling: he stands, he does not land.
            if (engine::Body* body = hero->rigidbody.Get()) body->SetVelocity(glm::vec3(0.f));
            hero->SetEnabled(true);
        }
    leading = false;
    if (walking) StopRoutine(walking);
    walking = {};
    // The base class comes last, when hero, agent and routine are already released.
    Cutscene::EndScene(isCheck);
}

}  // namespace game
