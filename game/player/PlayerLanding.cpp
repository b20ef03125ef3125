// The hero's landings (the hard fall and the superhero landing), his fly sounds, and his
// side of the human collision, speed and ragdoll hooks.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/camera/CameraManager.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/SpringEffects.h"
#include "game/combat/explosions/LandingExplosion.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "game/runtime/sound/SoundManager.h"

namespace game {

// --- landings -----------------------------------------------------------------------------

void Player::UpdateOnFallImpact() {
    AnimationController* locomotion = Locomotion();
    if (!locomotion) return;
    const engine::Ref<Player> self(this);
    // The choice is made when this runs, so a later change of useSuperheroLandings takes effect
    // only after another call. Each callback holds a Ref rather than a bare pointer, so a landing
    // reported after the hero is gone does nothing.
    if (locomotion->useSuperheroLandings)
        locomotion->OnFallImpactCallback = [self](glm::vec3 velocity) {
            if (Player* p = self.Live()) p->OnSuperheroFallImpact(velocity);
        };
    else
        locomotion->OnFallImpactCallback = [self](glm::vec3 velocity) {
            if (Player* p = self.Live()) p->OnFallImpact(velocity);
        };
}

void Player::OnFallImpact(glm::vec3 velocity) {
    const float v = std::fabs(velocity.y);
    // The negated comparison also turns away a NaN speed. A speed exactly at the threshold does no
    // harm.
    if (!(v > FallVelocityTreshhold) || IsInWater) return;
    const engine::Ref<Player> self(this);
    const engine::Body* body = rigidbody.Get() ? rigidbody.Get() : GetComponent<engine::Body>();
    const float mass = body ? body->Mass() : 1.f;
    const float excess = v - FallVelocityTreshhold;
    engine::Transform& t = GetTransform();
    // Damage grows with the square of the speed above the threshold: with a mass of 75, 10 over
    // costs 100 and 20 over costs 400. Without a body the mass counts as 1.
    OnHit(DamageType::Collision, nullptr, excess * excess * mass / 75.f, t.Position(), t.Up(), 0.f);
    // The hit can take the hero away, so self is checked before a member is touched again; the
    // same holds after the ragdoll swap below.
    if (!self.Live()) return;
    if (!RDCollInvul()) ReplaceOnRagdoll(true, false);
    if (!self.Get()) return;
    // Only the effect is held back in the first five seconds of a level; damage and ragdoll are
    // not.
    if (engine::Time::TimeSinceLevelLoad() > 5.0) PlayFallEffect(v);
}

void Player::OnSuperheroFallImpact(glm::vec3 velocity) {
    // Here the first two seconds of a level suppress the whole landing, explosion included.
    if (!(engine::Time::TimeSinceLevelLoad() > 2.0)) return;
    // The multipliers weigh each axis before the length is taken: with (0, 1, 0), a velocity of
    // (3, -4, 0) counts as 4 and the sideways part drops out.
    const float s = glm::length(velocity * TriggerSpeedMults);
    if (s < TriggerSpeed || IsInWater) return;
    PlayFallEffect(s);
    if (!LandingExplosionPrefab || !UseSuperLandingExplosion) return;
    const AnimationController* locomotion = Locomotion();
    const SurfaceSensor* sensor = locomotion ? locomotion->SurfaceSensor.Get() : nullptr;
    // The explosion is placed at the sensed ground height; without a controller or sensor the
    // hero's own height stands in.
    const float ground = sensor ? sensor->CurrGroundSurfaceHeight() : GetTransform().Position().y;
    SuperLandingExplosion(*this, ground);
}

void Player::PlayFallEffect(float impactVelocity) {
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return;
    if (Fall* fall = effects->Create<Fall>()) {
        // The callers pass different measures: OnFallImpact the vertical speed,
        // OnSuperheroFallImpact the axis-weighted length.
        fall->ImpactVelocity = impactVelocity;
        fall->Play();
    }
}

// --- fly sounds and footsteps ---------------------------------------------------------------

void Player::Footsteps() {
    engine::AudioSource* source = AudioSource.Get();
    const float volumeSetting = SoundManager::instance().GetSoundValue();
    if (IsFlying()) {
        const AnimationController* locomotion = Locomotion();
        if (!source || !locomotion) return;
        if (!source->IsPlaying()) {
            const PlayerManager* players = PlayerManager::Instance();
            // A swapped-in model flies with the scene hero's sounds; its own are used only when no
            // default hero is known.
            const Player* defaultPlayer = players && players->DefaulPlayer() ? players->DefaulPlayer() : this;
            const auto& clips = defaultPlayer->FlySounds;
            if (!clips.empty()) {
                source->SetClip(clips[size_t(engine::Random::Range(0, int(clips.size())))]);
                source->Play();
                // Remembers that flight started the source, so that the first call after landing
                // knows to stop it.
                FlyingSound = true;
            }
        }
        const float m = std::max(std::fabs(locomotion->GetForwardAmount()), std::fabs(locomotion->GetStrafeAmount()));
        const float maxHigh = locomotion->MaxHigh;
        // This reduces to height / MaxHigh, with 0 when MaxHigh is 0. At height 100 of 200, h is
        // 0.5; with m at 1 the pitch becomes 1.1875 and the volume 1.25 times the setting.
        const float h = maxHigh != 0.f ? 1.f - (maxHigh - GetTransform().Position().y) / maxHigh : 0.f;
        source->SetPitch(m + 0.75f * h * h);
        source->SetVolume((m + h * h) * volumeSetting);
        return;
    }
    // Runs once after a flight: pitch and volume go back to normal before the walking footsteps
    // take over.
    if (FlyingSound) {
        if (source) {
            source->Stop();
            source->SetPitch(1.f);
            source->SetVolume(volumeSetting);
        }
        FlyingSound = false;
    }
    Human::Footsteps();
}

// --- collisions, speed and ragdolls ----------------------------------------------------------

void Player::OnCollisionBegin(const engine::Collision& collision) {
    const int layer = collision.collider ? collision.collider->Owner().Layer() : -1;
    // A collision without a collider has layer -1; the >= 0 test keeps an unset, negative layer
    // number from matching it.
    if (smallDynamicLayerNumber >= 0 && layer == smallDynamicLayerNumber) return;
    if (IsSwiming) return;
    const AnimationController* locomotion = Locomotion();
    // For a model with superhero landings, of the objects with a valid layer only those on
    // bigDynamicLayerNumber reach the Human handler.
    if (locomotion && locomotion->useSuperheroLandings && layer != bigDynamicLayerNumber &&
        layer != smallDynamicLayerNumber)
        return;
    Human::OnCollisionBegin(collision);
}

void Player::OnCollisionSpecific(const engine::Collision& collision) {
    const AnimationController* locomotion = Locomotion();
    if (IsTransformer || !locomotion || !locomotion->NeedCollisionCheckInCurrentState()) return;
    const engine::Ref<Player> self(this);
    Human::OnCollisionSpecific(collision);
    if (!self.Get() || RDCollInvul()) return;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(GetRagdollHips());
    engine::Log::Info("hip rig assigned to camera");
}

void Player::VelocityCheck() {
    const AnimationController* locomotion = Locomotion();
    if (locomotion && locomotion->NeedSpeedCheckInCurrentState()) Human::VelocityCheck();
}

void Player::ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initRagdoll, bool isDrowning) {
    StopSprintShake();
    const AnimationController* locomotion = Locomotion();
    // The move state is reset before the base swaps in the ragdoll, unless the controller asks to
    // keep flying. No controller means a reset.
    if (!locomotion || !locomotion->KeepFlyingAfterRagdoll) ResetMoveState();
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

}  // namespace game
