/*
 * Checks what the player sees of a shot and its results: the muzzle flash and effects, tracers and
 * laser lines, blood and sparks, the screen splash and the destination marker. Most objects are
 * built switched off, wired to their references, and only then switched on, because their creation
 * hooks rely on that wiring. Tests then fire through the manager, a real attack or the gun's
 * after-shot callback, and step game time to see effects end. Laser lines and blood copies come
 * from the pool, so their return is checked there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/ui/Image.h"
#include "game/combat/sfx/BloodScreenSplash.h"
#include "game/combat/sfx/BloodSFX.h"
#include "game/combat/weapons/FireEyes.h"
#include "game/combat/sfx/FireEyesTracer.h"
#include "game/combat/sfx/GunSFX.h"
#include "game/combat/sfx/LaserTracer.h"
#include "game/combat/RTSProjector.h"
#include "game/combat/sfx/SparksSFX.h"
#include "game/combat/sfx/TraceSFX.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/combat/WeaponWorld.h"
#include "game/shell/QualityManager.h"

using namespace game;

namespace {

class ShotEffectsTest : public testing_support::WeaponWorld {
protected:
    // An effect object of type T with one emitter that does not play on its own, made inactive
    // so that its tuning is in place before its creation hook runs.
    template <class T>
    T& Effect(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
        o.AddComponent<engine::ParticleSystem>()->PlayOnAwake = false;
        return *o.AddComponent<T>();
    }
    // An empty list counts as not playing, so an effect that failed to gather its emitters fails
    // the check instead of passing it.
    static bool Playing(const EmitterList& emitters) {
        for (const auto& p : emitters)
            if (!p->IsPlaying()) return false;
        return !emitters.empty();
    }

    // The scene's weapon manager: the light and the three muzzle effects under it.
    WeaponManager& Manager() {
        engine::SceneObject& o = world->CreateObject("WeaponManager");
        o.SetActive(false);
        engine::SceneObject& l = world->CreateObject("FlashLight");
        l.GetTransform().SetParent(&o.GetTransform(), false);
        light = l.AddComponent<engine::Light>();
        // The manager is added while its object is off, so the light and the three effects are in
        // place before its creation hook runs.
        auto& manager = *o.AddComponent<WeaponManager>();
        manager.FlashLight.Reset(light);
        manager.GunShotSfx.Reset(&Effect<GunSFX>("GunShot", &o));
        manager.LaserShotSfx.Reset(&Effect<GunSFX>("LaserShot", &o));
        manager.AlternativeLaserShotSfx.Reset(&Effect<GunSFX>("AlternativeLaserShot", &o));
        // Effect left the three muzzle effects switched off. They are switched on one by one here,
        // before the manager's own object is.
        for (engine::Transform* child : o.GetTransform().Children()) child->Owner().SetActive(true);
        o.SetActive(true);
        return manager;
    }

    // A muzzle at `position` facing +z.
    engine::Transform& Muzzle(glm::vec3 position = glm::vec3(0.f)) {
        engine::SceneObject& o = world->CreateObject("Muzzle");
        o.GetTransform().SetPosition(position);
        return o.GetTransform();
    }

    // A laser gun with its muzzle at the origin facing +z, the line template and the tracer.
    template <class Gun = RangedWeapon, class Tracer = LaserTracer>
    Tracer& LaserGun() {
        engine::SceneObject& line = world->CreateObject("LaserLine");
        line.SetActive(false);
        line.AddComponent<engine::LineRenderer>();
        engine::SceneObject& o = world->CreateObject("Laser");
        o.SetActive(false);
        engine::SceneObject& muzzle = world->CreateObject("Muzzle");
        muzzle.GetTransform().SetParent(&o.GetTransform(), false);
        // The gun goes on before the tracer, which has to find it on the same object: nothing here
        // sets currentRangedWeapon, yet Shot reads it.
        Gun& gun = *o.AddComponent<Gun>();
        gun.Muzzle.Reset(&muzzle.GetTransform());
        Tracer& tracer = *o.AddComponent<Tracer>();
        tracer.LaserPrefab.object.Reset(&line);
        o.SetActive(true);
        return tracer;
    }
    // One bullet of the tracer's gun: its last hit, then the after-shot callback.
    static void Shot(LaserTracer& tracer, glm::vec3 direction, glm::vec3 hit) {
        RangedWeapon& gun = *tracer.currentRangedWeapon.Get();
        gun.LastHitDirectionVector = direction;
        gun.LastHitPosition = hit;
        gun.AfterAttackEvent(&gun);
    }

    // Null until Manager() has built the scene's weapon manager.
    engine::Light* light = nullptr;
};

TEST_F(ShotEffectsTest, TheFlashIsDarkAtCreationAndASecondShotKeepsItLitUntilAfterIt) {
    WeaponManager& manager = Manager();
    EXPECT_EQ(light->Intensity, 0.f);
    engine::Transform& muzzle = Muzzle(glm::vec3(3, 0, 0));
    manager.StartShootSFX(&muzzle, ShotSFXType::Gun);
    EXPECT_EQ(light->GetTransform().Parent(), &muzzle);
    EXPECT_EQ(light->GetTransform().Position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(light->Intensity, 1.f);
    Seconds(0.06f);
    // The flash is timed from the latest shot. This one, at 0.06 s, is still lit 0.08 s later and
    // dark 0.12 s later, so a flash timed from the first shot alone would be over by 0.14 s.
    manager.StartShootSFX(&muzzle, ShotSFXType::Gun);
    Seconds(0.08f);  // 0.14 s after the first shot
    EXPECT_EQ(light->Intensity, 1.f);
    EXPECT_TRUE(manager.isFlashing);
    Seconds(0.04f);  // 0.18 s
    EXPECT_EQ(light->Intensity, 0.f);
    EXPECT_FALSE(manager.isFlashing);
    // The dark light is the manager's again: the shooter going away leaves it in the scene.
    EXPECT_EQ(light->GetTransform().Parent(), &manager.GetTransform());
    // Destroying the muzzle takes its children with it. A light still hanging there would be lost,
    // and the next shot could not flash.
    world->DestroyImmediate(&muzzle.Owner());
    manager.StartShootSFX(&Muzzle(), ShotSFXType::Gun);
    EXPECT_EQ(light->Intensity, 1.f);
}

TEST_F(ShotEffectsTest, EachKindOfShotPlaysItsMuzzleEffectAlongTheMuzzle) {
    struct Case {
        ShotSFXType type;
        const char* effect;
    };
    // None has no effect of its own and falls back to the gun's, so GunShot is expected twice.
    const Case cases[] = {{ShotSFXType::Gun, "GunShot"},
                          {ShotSFXType::None, "GunShot"},
                          {ShotSFXType::Laser, "LaserShot"},
                          {ShotSFXType::AlternativeLaser, "AlternativeLaserShot"}};
    WeaponManager& manager = Manager();
    for (const Case& c : cases) {
        engine::Transform& muzzle = Muzzle(glm::vec3(1, 2, 3));
        // Turned to +x, away from the default +z, so the direction check below fails if the effect
        // keeps its old rotation.
        muzzle.SetForward(glm::vec3(1, 0, 0));
        GunSFX* effect = manager.GetShotSFX(c.type);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Owner().Name(), c.effect);
        // GunShot serves two cases in a row and may still be running from the first; clearing it
        // makes the playing check belong to this shot.
        for (const auto& p : effect->emmiters) p->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
        manager.StartShootSFX(&muzzle, c.type);
        EXPECT_TRUE(Playing(effect->emmiters)) << c.effect;
        EXPECT_EQ(effect->GetTransform().Position(), glm::vec3(1, 2, 3));
        EXPECT_NEAR(glm::dot(effect->GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.f, 1e-5f);
        world->DestroyImmediate(&muzzle.Owner());
    }
}

TEST_F(ShotEffectsTest, WithoutFlashingShotsPlayTheirEffectAndLeaveTheLightDark) {
    WeaponManager& manager = Manager();
    // Turning the flash off skips the light altogether: it is neither lit nor moved to the muzzle,
    // while the muzzle effect plays as before.
    manager.DoFlash = false;
    engine::Transform& muzzle = Muzzle();
    manager.StartShootSFX(&muzzle, ShotSFXType::Gun);
    EXPECT_EQ(light->Intensity, 0.f);
    EXPECT_EQ(light->GetTransform().Parent(), &manager.GetTransform());
    EXPECT_TRUE(Playing(manager.GunShotSfx->emmiters));
}

TEST_F(ShotEffectsTest, AResetBringsTheLightAndTheEffectsBackUnderTheManager) {
    WeaponManager& manager = Manager();
    engine::Transform& muzzle = Muzzle();
    manager.StartShootSFX(&muzzle, ShotSFXType::Laser);
    // The effect is hung under the muzzle by hand, so that the reset has a stray effect to bring
    // back as well as the light.
    manager.LaserShotSfx->GetTransform().SetParent(&muzzle, true);
    manager.ResetShootSFX();
    EXPECT_EQ(light->Intensity, 0.f);
    EXPECT_EQ(light->GetTransform().Parent(), &manager.GetTransform());
    EXPECT_EQ(manager.LaserShotSfx->GetTransform().Parent(), &manager.GetTransform());
}

// Goes through a real attack, from the hero and controller to the gun, to show that one shot sets
// off the flash, the muzzle effect and the tracer together.
TEST_F(ShotEffectsTest, TheHerosShotFlashesAtTheMuzzleAndTracesAlongTheShot) {
    StartAiming();
    WeaponManager& manager = Manager();
    TraceSFX& trace = Effect<TraceSFX>("Trace");
    trace.Owner().SetActive(true);
    Human& hero = Hero(glm::vec3(0, 0, 3));
    WeaponController& controller = Controller(hero);
    controller.Initialization();
    RangedWeapon& gun = Gun(&hero.Owner());
    gun.Tracer.object.Reset(&trace.Owner());
    controller.AddWeaponInList(&gun);
    controller.InitWeapon(0);
    Frames(1);
    // Puts the last attack far in the past, so the attack delay cannot hold this shot back.
    gun.lastAttackTime = -10.f;
    gun.Attack(&hero);
    EXPECT_EQ(light->Intensity, 1.f);
    EXPECT_EQ(light->GetTransform().Parent(), gun.Muzzle.Get());
    EXPECT_TRUE(Playing(manager.GunShotSfx->emmiters));
    EXPECT_TRUE(Playing(trace.emmiters));
    EXPECT_EQ(trace.GetTransform().Position(), gun.Muzzle->Position());
    // The hit direction need not be of unit length, so it is normalized before the dot product is
    // compared with 1.
    EXPECT_NEAR(glm::dot(trace.GetTransform().Forward(), glm::normalize(gun.LastHitDirectionVector)), 1.f, 1e-4f);
}

TEST_F(ShotEffectsTest, ALaserLineHasAJitteredPointEverySegmentUpToItsEnd) {
    struct Case {
        const char* what;
        glm::vec3 direction;
        glm::vec3 hit;
        int points;
        glm::vec3 end;
    };
    // Points stand every 5 units and the last one sits on the end: a length of 12 gives 0, 5, 10,
    // 12, and a length of 10 gives 0, 5, 10 with no doubled end. A zero hit position means no hit,
    // and the line runs 100 units along the normalized direction: 20 segments, 21 points, ending
    // at 100 and not 200. With no direction the count still comes from the distance of 12, but the
    // points stay at the muzzle.
    const Case cases[] = {
        {"a hit at 12", {0, 0, 1}, {0, 0, 12}, 4, {0, 0, 12}},
        {"a hit at 10", {0, 0, 1}, {0, 0, 10}, 3, {0, 0, 10}},
        {"a hit at 3", {0, 0, 1}, {0, 0, 3}, 2, {0, 0, 3}},
        {"no hit", {0, 0, 2}, {0, 0, 0}, 21, {0, 0, 100}},
        {"no direction", {0, 0, 0}, {0, 0, 12}, 4, {0, 0, 0}},
    };
    LaserTracer& tracer = LaserGun();
    for (const Case& c : cases) {
        // All cases share one tracer, so each shot must also replace the points of the one before,
        // including going from many points to few.
        Shot(tracer, c.direction, c.hit);
        const engine::LineRenderer* line = tracer.currentLaser.Get();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->PositionCount(), c.points) << c.what;
        EXPECT_EQ(line->GetPosition(0), glm::vec3(0.f)) << c.what;
        EXPECT_EQ(line->GetPosition(c.points - 1), c.end) << c.what;
        const float step = glm::length(c.direction) > 0.f ? 5.f : 0.f;
        // Only inner points are jittered, by up to 0.2 in x and y, while z stays exact. Both ends
        // are compared exactly above, as the line must meet the muzzle and the hit.
        for (int k = 1; k + 1 < c.points; ++k) {
            const glm::vec3 p = line->GetPosition(k);
            EXPECT_FLOAT_EQ(p.z, step * float(k)) << c.what << ", point " << k;
            EXPECT_LE(std::abs(p.x), 0.2f) << c.what;
            EXPECT_LE(std::abs(p.y), 0.2f) << c.what;
        }
    }
}

TEST_F(ShotEffectsTest, ATinySegmentLengthDrawsABoundedLine) {
    LaserTracer& tracer = LaserGun();
    // 12 divided by 1e-30 is about 1e31 segments, far past what an int holds. The count is capped
    // at MaxSegments, and the last point still lands on the hit.
    tracer.SegmentLength = 1e-30f;
    Shot(tracer, glm::vec3(0, 0, 1), glm::vec3(0, 0, 12));
    const engine::LineRenderer* line = tracer.currentLaser.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_LE(line->PositionCount(), LaserTracer::MaxSegments + 1);
    EXPECT_EQ(line->GetPosition(line->PositionCount() - 1), glm::vec3(0, 0, 12));
}

TEST_F(ShotEffectsTest, ALaserLineFadesAfterItsLifeAndTheNextShotRedrawsTheSameLine) {
    LaserTracer& tracer = LaserGun();
    Shot(tracer, glm::vec3(0, 0, 1), glm::vec3(0, 0, 12));
    engine::LineRenderer* line = tracer.currentLaser.Get();
    const double shotAt = engine::Time::GameTime();
    // The check comes before the step, so the line is seen whole at every frame time up to and
    // including 0.5 s. The loop ends on the first frame past that, when the line must already be
    // empty.
    while (engine::Time::GameTime() <= shotAt + 0.5) {
        EXPECT_EQ(line->PositionCount(), 4);
        Frames(1, 0.02f);
    }
    EXPECT_EQ(line->PositionCount(), 0);
    Shot(tracer, glm::vec3(0, 0, 1), glm::vec3(0, 0, 3));
    // Fading only empties the line; the tracer keeps hold of it and refills it on the next shot
    // instead of taking another from the pool.
    EXPECT_EQ(tracer.currentLaser.Get(), line);
    EXPECT_EQ(line->PositionCount(), 2);
}

TEST_F(ShotEffectsTest, PuttingALaserAwayGivesItsLineBackAndTheNextShotTakesOne) {
    LaserTracer& tracer = LaserGun();
    Shot(tracer, glm::vec3(0, 0, 1), glm::vec3(0, 0, 12));
    engine::LineRenderer* line = tracer.currentLaser.Get();
    // Switching the gun off must empty the line and hand it back. Otherwise it would stay drawn in
    // the scene with nothing left to fade it.
    tracer.Owner().SetActive(false);
    EXPECT_EQ(tracer.currentLaser.Get(), nullptr);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_EQ(pool->PrefabOf(&line->Owner()), nullptr);  // back in the pool
    tracer.Owner().SetActive(true);
    Shot(tracer, glm::vec3(0, 0, 1), glm::vec3(0, 0, 12));
    ASSERT_NE(tracer.currentLaser.Get(), nullptr);
    EXPECT_EQ(tracer.currentLaser->PositionCount(), 4);
}

TEST_F(ShotEffectsTest, TheLaserJoinsTheShotCallbackTheGunAlreadyHad) {
    engine::SceneObject& o = world->CreateObject("Laser");
    o.SetActive(false);
    auto& gun = *o.AddComponent<RangedWeapon>();
    int before = 0;
    // Set before the tracer's creation hook runs, so the tracer has to add itself to this callback
    // rather than replace it.
    gun.AfterAttackEvent = [&](Weapon*) { ++before; };
    auto& tracer = *o.AddComponent<LaserTracer>();
    o.SetActive(true);
    gun.AfterAttackEvent(&gun);
    EXPECT_EQ(before, 1);
    // The recorded time proves the tracer ran too. It notes the shot even though this gun has no
    // line template to draw with.
    EXPECT_FLOAT_EQ(tracer.lastLaserTime, float(engine::Time::GameTime()));
}

TEST_F(ShotEffectsTest, FireEyesDrawALineFromEachEyeAndPutBothAway) {
    auto& tracer = LaserGun<FireEyes, FireEyesTracer>();
    auto& eyes = static_cast<FireEyes&>(*tracer.currentRangedWeapon.Get());
    engine::Transform& second = Muzzle(glm::vec3(1, 0, 0));
    // Given after the gun was switched on, so the second muzzle must be read at the time of the
    // shot and not at creation.
    eyes.SecondMuzzle.Reset(&second);
    Shot(tracer, glm::vec3(0, 0, 1), glm::vec3(0, 0, 12));
    ASSERT_NE(tracer.currentLaser.Get(), nullptr);
    ASSERT_NE(tracer.secondLaser.Get(), nullptr);
    EXPECT_NE(tracer.currentLaser.Get(), tracer.secondLaser.Get());
    EXPECT_EQ(tracer.secondLaser->GetPosition(0), glm::vec3(1, 0, 0));
    // Past the 0.5 s life both lines are empty but still held; only putting the gun away lets go
    // of them.
    Seconds(0.6f);
    EXPECT_EQ(tracer.currentLaser->PositionCount(), 0);
    EXPECT_EQ(tracer.secondLaser->PositionCount(), 0);
    tracer.Owner().SetActive(false);
    EXPECT_EQ(tracer.currentLaser.Get(), nullptr);
    EXPECT_EQ(tracer.secondLaser.Get(), nullptr);
}

TEST_F(ShotEffectsTest, StandaloneBloodPlaysAtEveryQualityAndItsTemplatesStayFiveSeconds) {
    // Low quality silences BloodHitEffect, but this blood effect has no such rule and must play
    // here.
    QualityManager::SetQualityLevel(QualityManager::LowQualityLevelIndex);
    BloodSFX& blood = Effect<BloodSFX>("Blood");
    SparksSFX& sparks = Effect<SparksSFX>("Sparks");
    blood.Owner().SetActive(true);
    sparks.Owner().SetActive(true);
    EXPECT_EQ(BloodSFX::Instance(), &blood);
    EXPECT_EQ(SparksSFX::Instance(), &sparks);
    blood.Emit(glm::vec3(1, 2, 3));
    sparks.Emit(glm::vec3(4, 5, 6));
    EXPECT_TRUE(Playing(blood.emmiters));
    EXPECT_TRUE(Playing(sparks.emmiters));
    EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(4, 5, 6));

    engine::SceneObject& drop = world->CreateObject("BloodDrop");
    drop.SetActive(false);
    blood.BloodSFXPrefabs.push_back({engine::Ref<engine::SceneObject>(&drop)});
    blood.Emit(glm::vec3(7, 0, 0));
    engine::Transform* issued[4] = {};
    // The array has room for four, so a result of 1 shows that exactly one copy was issued and not
    // merely that the array was full.
    ASSERT_EQ(pool->GetItemInUse<engine::Transform>(std::span<engine::Transform*>(issued)), 1);
    engine::SceneObject& copy = issued[0]->Owner();
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(7, 0, 0));
    // The copy is still out at 4.9 s and back in the pool at 5.1 s, which brackets the five
    // seconds.
    Seconds(4.9f);
    EXPECT_NE(pool->PrefabOf(&copy), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(pool->PrefabOf(&copy), nullptr);
}

TEST_F(ShotEffectsTest, TheScreenSplashFadesFromItsFullAlpha) {
    engine::SceneObject& o = world->CreateObject("Splash");
    // The image goes on first: the object is already active, so the splash looks for it as soon as
    // it is added.
    auto* image = o.AddComponent<engine::Image>();
    auto& splash = *o.AddComponent<BloodScreenSplash>();
    EXPECT_EQ(BloodScreenSplash::Instance(), &splash);
    EXPECT_EQ(splash.bloodTexture.Get(), image);
    image->SetColor(engine::Color(1, 0, 0, 0));
    splash.Hit();
    Seconds(0.42f);  // the alpha is of the timeout before the frame's step
    EXPECT_NEAR(image->GetColor().a, 0.3f, 1e-4f);
    // The fade drives only the alpha; the red set before the hit is kept. Long after the fade the
    // alpha rests at exactly 0 and does not go below it.
    EXPECT_EQ(image->GetColor().r, 1.f);
    Seconds(1.f);
    EXPECT_EQ(image->GetColor().a, 0.f);
}

TEST_F(ShotEffectsTest, TheDestinationMarkerPulsesTwiceAndStaysWide) {
    engine::SceneObject& o = world->CreateObject("Marker");
    o.SetActive(false);
    auto* projector = o.AddComponent<engine::Projector>();
    // Switched off beforehand, so that Project is seen to switch it on.
    projector->SetEnabled(false);
    auto& marker = *o.AddComponent<RTSProjector>();
    marker.AnimTimeout = 1.f;
    marker.FovMin = 10.f;
    marker.FovMax = 30.f;
    marker.Distance = 4.f;
    o.SetActive(true);
    marker.Project(glm::vec3(1, 0, 2), engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(projector->Enabled());
    EXPECT_EQ(projector->FieldOfView, 30.f);
    EXPECT_EQ(projector->GetMaterial()->GetColor(), engine::Color(0, 1, 0, 1));
    // The marker hangs Distance above the given point: y is 0 + 4.
    EXPECT_EQ(marker.GetTransform().Position(), glm::vec3(1, 4, 2));
    Frames(1, 0.25f);  // timeout 0.75
    // Each half of the timeout sweeps once from wide to narrow. 0.75 is halfway through the first
    // half, giving 10 + 20 * 0.5 = 20; 0.4 is 0.8 of the second half, giving 10 + 20 * 0.8 = 26.
    EXPECT_NEAR(projector->FieldOfView, 20.f, 1e-3f);
    Frames(2, 0.175f);  // timeout 0.4
    EXPECT_NEAR(projector->FieldOfView, 26.f, 1e-3f);
    // Runs past the 0.4 s that remain. The field of view then rests at FovMax, and the projector
    // stays on until Disable is called.
    Seconds(0.5f);
    EXPECT_EQ(projector->FieldOfView, 30.f);
    EXPECT_TRUE(projector->Enabled());
    marker.Disable();
    EXPECT_FALSE(projector->Enabled());
}

}  // namespace
