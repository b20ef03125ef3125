/*
 * Checks how the blood and spark hit effects answer Emit, from a test that builds an effect object
 * switched off, tunes it, and switches it on so its creation hook runs. Sparks move to the hit and
 * play whatever the quality. Blood has three outcomes: nothing at low quality, its own emitters
 * when it has no templates, and a pooled copy when it has some. The quality level is kept in the
 * preference store, which the fixture opens around each test.
 */
#include <gtest/gtest.h>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/sfx/BloodHitEffect.h"
#include "game/combat/sfx/SparksHitEffect.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/QualityManager.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class HitEffectsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
    }
    void TearDown() override {
        // The store is closed only after the world is gone, so objects being torn down can still
        // reach it.
        WorldTest::TearDown();
        engine::Preferences().Close();
    }
    // An effect object with an emitter of its own and one on a child, made inactive so that
    // the tuning is in place before the creation hook runs.
    template <class T>
    T& Effect(const char* name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        // With PlayOnAwake left on, activation could start the emitters and the playing checks
        // would say nothing about Emit.
        o.AddComponent<engine::ParticleSystem>()->PlayOnAwake = false;
        engine::SceneObject& child = world->CreateObject("Child");
        child.GetTransform().SetParent(&o.GetTransform());
        child.AddComponent<engine::ParticleSystem>()->PlayOnAwake = false;
        T& effect = *o.AddComponent<T>();
        return effect;
    }
    static bool AllPlaying(const BaseHitEffect& e) {
        for (const auto& p : e.emmiters)
            if (!p->IsPlaying()) return false;
        return true;
    }
    // Not the opposite of AllPlaying: with one of two emitters running, both helpers return false.
    static bool NonePlaying(const BaseHitEffect& e) {
        for (const auto& p : e.emmiters)
            if (p->IsPlaying()) return false;
        return true;
    }
};

TEST_F(HitEffectsTest, EachEffectRegistersAndGathersItsEmitters) {
    // No instance exists before a creation hook has run, and none is left over from an earlier
    // test.
    EXPECT_EQ(BloodHitEffect::Instance(), nullptr);
    EXPECT_EQ(SparksHitEffect::Instance(), nullptr);
    auto& sparks = Effect<SparksHitEffect>("Sparks");
    auto& blood = Effect<BloodHitEffect>("Blood");
    sparks.Owner().SetActive(true);
    blood.Owner().SetActive(true);
    EXPECT_EQ(SparksHitEffect::Instance(), &sparks);
    EXPECT_EQ(BloodHitEffect::Instance(), &blood);
    // Two is the emitter on the object itself plus the one on its child.
    EXPECT_EQ(sparks.emmiters.size(), 2u);
    EXPECT_EQ(blood.emmiters.size(), 2u);
}

TEST_F(HitEffectsTest, SparksMoveAndPlayAtEveryQuality) {
    QualityManager::SetQualityLevel(QualityManager::LowQualityLevelIndex);
    auto& sparks = Effect<SparksHitEffect>("Sparks");
    sparks.Owner().SetActive(true);
    sparks.Emit(glm::vec3(1, 2, 3));
    EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(AllPlaying(sparks));
}

TEST_F(HitEffectsTest, BloodShowsNothingAtLowQuality) {
    QualityManager::SetQualityLevel(QualityManager::LowQualityLevelIndex);
    auto& blood = Effect<BloodHitEffect>("Blood");
    blood.Owner().SetActive(true);
    blood.Emit(glm::vec3(1, 2, 3));
    // Still at the origin: at low quality Emit gives up before it even moves the effect.
    EXPECT_EQ(blood.GetTransform().Position(), glm::vec3(0.f));
    EXPECT_TRUE(NonePlaying(blood));
}

TEST_F(HitEffectsTest, BloodWithoutTemplatesPlaysItsEmitters) {
    auto& blood = Effect<BloodHitEffect>("Blood");  // no stored level: Ultra
    blood.Owner().SetActive(true);
    blood.Emit(glm::vec3(1, 2, 3));
    EXPECT_EQ(blood.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(AllPlaying(blood));
}

TEST_F(HitEffectsTest, BloodTemplatesComeFromThePoolForHalfASecond) {
    QualityManager::SetQualityLevel(QualityManager::MidQualityLevelIndex);
    auto* pool = world->CreateObject("PoolManager").AddComponent<PoolManager>();
    engine::SceneObject& splash = engine::TemplateLibrary::Of(*world).Create("Splash");
    auto& blood = Effect<BloodHitEffect>("Blood");
    // Having a template is what turns Emit from the effect's own emitters to the pool.
    blood.BloodSFXPrefabs.push_back(engine::TemplateRef{engine::Ref<engine::SceneObject>(&splash)});
    blood.Owner().SetActive(true);

    blood.Emit(glm::vec3(4, 0, 4));
    EXPECT_TRUE(NonePlaying(blood));
    EXPECT_EQ(pool->ItemInUseCount, 1);
    std::array<engine::Transform*, 1> issued{};
    ASSERT_EQ(pool->GetItemInUse<engine::Transform>(issued), 1);
    EXPECT_EQ(issued[0]->Position(), glm::vec3(4, 0, 4));
    // 20 frames of 0.02 s make 0.4 s, so the copy is still out; 10 more make 0.6 s, past the half
    // second, and it is back.
    Frames(20, 0.02f);
    EXPECT_EQ(pool->ItemInUseCount, 1);
    Frames(10, 0.02f);
    EXPECT_EQ(pool->ItemInUseCount, 0);
}

// The template list alone decides the path. Without a pool, Emit still moves the effect but does
// not fall back to its own emitters.
TEST_F(HitEffectsTest, BloodTemplatesWithoutAPoolShowNothingElse) {
    engine::SceneObject& splash = engine::TemplateLibrary::Of(*world).Create("Splash");
    auto& blood = Effect<BloodHitEffect>("Blood");
    blood.BloodSFXPrefabs.push_back(engine::TemplateRef{engine::Ref<engine::SceneObject>(&splash)});
    blood.Owner().SetActive(true);
    blood.Emit(glm::vec3(4, 0, 4));
    EXPECT_EQ(blood.GetTransform().Position(), glm::vec3(4, 0, 4));
    EXPECT_TRUE(NonePlaying(blood));
}

}  // namespace
