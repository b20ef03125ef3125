/*
 * Checks the combat visuals by stepping a test world in 0.02 s frames and looking at what each
 * visual leaves behind: playing particle systems, active objects, scales and log text. Most tests
 * build plain objects, wire them into a visual's public fields and start it, either directly or by
 * activating its object. The flight test instead drives a visual through the hero's animation and
 * player events. The last test calls a plain function with numbers and needs no world objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/CombatWorld.h"
#include "game/combat/fx/AreaVFX.h"
#include "game/combat/fx/EffectVisuals.h"
#include "game/combat/fx/SpeedEffect.h"
#include "game/combat/fx/TriggerableVFX.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/shell/GameManager.h"

using namespace game;

namespace {

class EffectVisualsTest : public testing_support::CombatWorld {
protected:
    // ShowDebugs is static, so a test that turns it on would otherwise leave it on for the tests
    // that run after it.
    void TearDown() override {
        GameManager::ShowDebugs = false;
        CombatWorld::TearDown();
    }
    double Now() const { return engine::Time::GameTime(); }
    void Steps(int n) { Frames(n, 0.02f); }
    // Runs until the visual stops (or 20 s pass); the game time then.
    double RunUntilStopped(const BaseFX& fx) {
        // The limit turns a visual that doesn't stop into a failed time check instead of an
        // endless loop.
        const double limit = Now() + 20.0;
        while (fx.IsActive() && Now() < limit) Steps(1);
        return Now();
    }
    // With no play on awake and no emission rate, a system plays or holds particles here because
    // something asked it to. That lets the tests credit a playing state or a particle count to the
    // visual under test.
    engine::ParticleSystem& Particles(const std::string& name) {
        auto* p = world->CreateObject(name).AddComponent<engine::ParticleSystem>();
        p->PlayOnAwake = false;
        p->RateOverTime = 0.f;
        return *p;
    }
};

// The duration isn't set, so the default of 5 s applies. The restart comes 2 s in: a stackable
// visual adds another 5 s to its end and stops 10 s after the start, while the other counts 5 s
// from the restart and stops at 7 s. The 0.03 tolerance leaves room for one 0.02 s step. After the
// stop, timeToStop must be back at 0.
TEST_F(EffectVisualsTest, RestartWhileRunningEndsADurationAfterTheRestartOrStacksIt) {
    for (const bool stackable : {true, false}) {
        SCOPED_TRACE(stackable ? "stackable" : "not stackable");
        engine::ParticleSystem& particles = Particles("Glow");
        auto* fx = world->CreateObject("Buff").AddComponent<BaseParticlesVFX>();
        fx->ParticleEffects = {engine::Ref<engine::ParticleSystem>(&particles)};
        fx->StackableDuration = stackable;
        const double start = Now();
        fx->StartEffect();
        EXPECT_TRUE(particles.IsPlaying());
        EXPECT_NEAR(fx->timeToStop, start + 5.0, 1e-3);
        while (Now() < start + 2.0 - 1e-3) Steps(1);
        fx->StartEffect();
        const double end = RunUntilStopped(*fx);
        EXPECT_NEAR(end - start, stackable ? 10.0 : 7.0, 0.03);
        EXPECT_FALSE(particles.IsPlaying());
        EXPECT_EQ(fx->timeToStop, 0.f);
    }
}

TEST_F(EffectVisualsTest, VisualWithoutADurationRunsUntilStopped) {
    auto* fx = world->CreateObject("Aura").AddComponent<BaseGameObjectsVFX>();
    engine::SceneObject& ring = world->CreateObject("Ring");
    ring.SetActive(false);
    fx->GameObjects = {engine::Ref<engine::SceneObject>(&ring)};
    // A duration of 0 means no automatic end. The 500 steps below cover 10 s, twice the default
    // duration, so a visual that fell back to the default would have stopped by then.
    fx->EffectDuration = 0.f;
    fx->StartEffect();
    EXPECT_TRUE(ring.ActiveSelf());
    Steps(500);
    EXPECT_TRUE(fx->IsActive());
    fx->StopEffect();
    EXPECT_FALSE(ring.ActiveSelf());
    EXPECT_FALSE(fx->IsActive());
}

// The one-shot system has an emission rate of 0, so its single particle must come from the burst.
// The looping system and the trail object are switched on by the start and off again by the stop.
TEST_F(EffectVisualsTest, ComboVisualBurstsOneParticlePerOneShotAndShowsItsTrails) {
    engine::ParticleSystem& burst = Particles("Burst");
    engine::ParticleSystem& glow = Particles("Glow");
    engine::SceneObject& trailObject = world->CreateObject("Trail");
    trailObject.SetActive(false);
    auto* trail = trailObject.AddComponent<engine::TrailRenderer>();
    auto* fx = world->CreateObject("Combo").AddComponent<TrailedComboVFX>();
    fx->ParticleEffects = {engine::Ref<engine::ParticleSystem>(&glow)};
    fx->OneshotParticles = {engine::Ref<engine::ParticleSystem>(&burst)};
    fx->Trails = {engine::Ref<engine::TrailRenderer>(trail)};
    fx->StartEffect();
    EXPECT_EQ(burst.ParticleCount(), 1);
    EXPECT_TRUE(glow.IsPlaying());
    EXPECT_TRUE(trailObject.ActiveSelf());
    fx->StopEffect();
    EXPECT_FALSE(glow.IsPlaying());
    EXPECT_FALSE(trailObject.ActiveSelf());
}

TEST_F(EffectVisualsTest, AreaVisualScalesItsParticlesToTheRadius) {
    engine::ParticleSystem& cloud = Particles("Cloud");
    engine::SceneObject& o = world->CreateObject("AreaLook");
    // The object stays inactive while the fields are filled in, so activating it starts the visual
    // with its final settings. The log capture also has to exist before that, or the start message
    // would be missed.
    o.SetActive(false);
    auto* fx = o.AddComponent<AreaVFX>();
    fx->GameObjects = {engine::Ref<engine::SceneObject>(&cloud.Owner())};
    fx->ScaleMultiplier = glm::vec3(2.f, 0.f, 1.f);
    fx->MinRadius = 1.f;
    fx->MaxRadius = 3.f;
    fx->DebugLog_AreaVFX = true;
    GameManager::ShowDebugs = true;
    engine::LogCapture log;
    o.SetActive(true);
    Steps(1);
    EXPECT_TRUE(log.Contains("AreaVFX AreaLook started"));
    EXPECT_TRUE(fx->IsActive());
    // Without a sample collider the radius is MaxRadius, 3. The multiplier (2, 0, 1) gives 6 on x
    // and 3 on z, and its zero on y leaves that axis at its scale of 1 instead of flattening the
    // cloud.
    EXPECT_EQ(cloud.GetTransform().LocalScale(), glm::vec3(6.f, 1.f, 3.f));

    // With a sample sphere the radius follows it.
    engine::SceneObject& s = world->CreateObject("Sample");
    auto* sample = s.AddComponent<engine::SphereCollider>();
    sample->SetRadius(0.5f);
    fx->SampleCollider.Reset(sample);
    Steps(1);
    // The radius is now 0.5, so the scale is 2 * 0.5 on x and 0.5 on z. That is below MinRadius,
    // which shows that a sampled radius isn't raised to the minimum. The visual picks it up while
    // running, without a restart.
    EXPECT_EQ(cloud.GetTransform().LocalScale(), glm::vec3(1.f, 1.f, 0.5f));
}

TEST_F(EffectVisualsTest, FlightVisualFollowsTheHerosSuperFlightUntilDestroyed) {
    engine::SceneObject& heroObject = world->CreateObject("Hero");
    auto* controller = heroObject.AddComponent<AnimationController>();
    auto& hero = *heroObject.AddComponent<Player>();
    registry.RegisterPlayer(hero);
    engine::ParticleSystem& wind = Particles("Wind");
    // Playing beforehand gives the check after the first step something to prove: the visual
    // itself has to silence the system when it starts.
    wind.Play();
    engine::SceneObject& o = world->CreateObject("FlyLook");
    auto* fx = o.AddComponent<VFXTriggerableOnFly>();
    fx->ParticleSystems = {engine::Ref<engine::ParticleSystem>(&wind)};
    fx->ShowDebug = true;
    GameManager::ShowDebugs = true;
    engine::LogCapture log;
    Steps(1);
    EXPECT_FALSE(wind.IsPlaying());  // stopped at the start
    controller->StartSuperFlyEvent();
    EXPECT_TRUE(wind.IsPlaying());
    EXPECT_TRUE(log.Contains("We are starting.."));
    controller->StopSuperFlyEvent();
    EXPECT_FALSE(wind.IsPlaying());
    EXPECT_TRUE(log.Contains("Stop this shit!"));
    // Both disabling and enabling the hero end the effect, so the wind is started again before
    // each event.
    for (auto* heroEvent : {&hero.PlayerDisableEvent, &hero.PlayerEnableEvent}) {
        wind.Play();
        (*heroEvent)();
        EXPECT_FALSE(wind.IsPlaying());
    }

    // A destroyed visual must have dropped its subscriptions to the controller and the player. The
    // wind is played by hand first, so a leftover stop handler would show up by silencing it.
    world->DestroyImmediate(&o);
    wind.Play();
    controller->StartSuperFlyEvent();  // no longer heard
    controller->StopSuperFlyEvent();
    hero.PlayerDisableEvent();
    EXPECT_TRUE(wind.IsPlaying());

    // A visual started while the hero flies keeps playing.
    hero.defMoveState = Player::MoveState::Fly;
    // The wind is stopped first, so if it plays after the step, the new visual started it. No fly
    // event is raised here: the visual has to take the flight from the hero's move state.
    wind.Stop();
    auto* late = world->CreateObject("LateLook").AddComponent<VFXTriggerableOnFly>();
    late->ParticleSystems = {engine::Ref<engine::ParticleSystem>(&wind)};
    Steps(1);
    EXPECT_TRUE(wind.IsPlaying());
}

TEST_F(EffectVisualsTest, SpeedLinesProgressFromTheEnableSpeedToTheMaximum) {
    struct Case {
        float speed, progress;
    };
    // Progress is the share of the span covered: 15 between 10 and 20 gives 5 / 10 = 0.5. Speeds
    // past the maximum, such as 40, stay at 1.
    for (const Case c : {Case{10.f, 0.f}, Case{15.f, 0.5f}, Case{20.f, 1.f}, Case{40.f, 1.f}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(SpeedEffectProgress(c.speed, 10.f, 20.f), c.progress);
    }
    EXPECT_FLOAT_EQ(SpeedEffectProgress(12.f, 10.f, 10.f), 1.f);  // no span: full at once
}

}  // namespace
