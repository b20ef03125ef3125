/*
 * Checks the search that hangs on-screen marks on the nearest pooled objects of a given component
 * type. A test makes templates with Kind, takes instances out of the pool with Issue, starts a
 * search on an object from CreateSearchObject, then steps frames and reads which transforms the
 * marks follow. The pool, the search and the mark manager share one world, so destroying one shows
 * how the others cope. The first pass comes with the first frame, so targets are read only after
 * stepping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/TemplateLibrary.h"
#include "engine/platform/LogCapture.h"
#include "game/missions/search/SearchProcessing.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/marks/MarksWorld.h"

using engine::Vec3;

namespace {

// What the searches look for: a pooled thing with a colour the conditions read.
struct Loot : engine::Component {
    bool gold = true;
};

class SearchProcessTest : public marks_testing::MarksWorld {
protected:
    void SetUp() override {
        MarksWorld::SetUp();
        pool = world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
    }
    // The Loot sits on the template, so instances leave the pool already carrying it. Issue relies
    // on this, as it dereferences what the pool returns.
    engine::SceneObject& Kind(const std::string& name) {
        engine::SceneObject& t = engine::TemplateLibrary::Of(*world).Create(name);
        t.AddComponent<Loot>();
        return t;
    }
    Loot& Issue(engine::SceneObject& kind, const Vec3& at) {
        return *pool->GetFromPool<Loot>(&kind, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    // The targets the search's marks follow, in mark order (none for an unused mark).
    static std::vector<engine::Transform*> Targets(const game::SearchProcessing& search) {
        std::vector<engine::Transform*> out;
        // The process is held through a base type and the cast is unchecked, so this works only
        // for searches begun with Start<Loot>.
        for (const auto& mark : static_cast<const game::SearchProcess<Loot>&>(*search.process).containersMarks)
            out.push_back(mark ? mark->Target() : nullptr);
        return out;
    }
    // At 0.02 s a frame, the 0.3 s between passes takes about 15 steps.
    void Steps(int n) { Frames(n, 0.02f); }

    game::PoolManager* pool = nullptr;
};

TEST_F(SearchProcessTest, TheNearestMatchingTargetsGetTheMarksAndTheRestFollowNothing) {
    engine::SceneObject& coin = Kind("Coin");
    // Issued out of order on purpose: seen from the origin they lie 30, 5 and about 10.4 away, so
    // the order of the marks must come from distance and not from the pool.
    Loot& far = Issue(coin, {0, 0, 30});
    Loot& near = Issue(coin, {0, 0, 5});
    Loot& middle = Issue(coin, {3, 0, 10});
    engine::SceneObject& searchObject = game::SearchProcessing::CreateSearchObject(*world, "CollectItemsTask");
    EXPECT_EQ(searchObject.Name(), "SearchProcessing_CollectItemsTask");
    game::SearchProcessing& search = game::SearchProcessing::Start<Loot>(searchObject, 10, "Kill");
    EXPECT_EQ(manager->m_DinamicMarks.size(), 10u);
    Steps(1);  // the first pass runs at once
    const std::vector<engine::Transform*> targets = Targets(search);
    ASSERT_EQ(targets.size(), 10u);
    EXPECT_EQ(targets[0], &near.GetTransform());
    EXPECT_EQ(targets[1], &middle.GetTransform());
    EXPECT_EQ(targets[2], &far.GetTransform());
    for (size_t i = 3; i < 10; ++i) EXPECT_EQ(targets[i], nullptr) << i;
    Frames(1);
    EXPECT_TRUE(Shown(*manager->m_DinamicMarks[0]));
    EXPECT_FALSE(Shown(*manager->m_DinamicMarks[3])) << "an unused mark is hidden";
}

TEST_F(SearchProcessTest, ATargetThatStopsMatchingOrIsSwitchedOffLosesItsMarkAtTheNextPass) {
    engine::SceneObject& coin = Kind("Coin");
    Loot& a = Issue(coin, {0, 0, 5});
    Loot& b = Issue(coin, {0, 0, 8});
    Loot& c = Issue(coin, {0, 0, 12});
    // Two marks for three matching objects: c gets one only when a nearer object drops out.
    game::SearchProcessing& search = game::SearchProcessing::Start<Loot>(game::SearchProcessing::CreateSearchObject(*world, "Step"), 2,
                                                                         "Kill", [](Loot* loot) { return loot->gold; });
    Steps(1);
    EXPECT_EQ(Targets(search), (std::vector<engine::Transform*>{&a.GetTransform(), &b.GetTransform()}));
    a.gold = false;
    b.Owner().SetActive(false);  // still in use, but lying switched off
    Steps(5);
    EXPECT_EQ(Targets(search)[0], &a.GetTransform()) << "not before the 0.3 s are up";
    // With the 5 steps before, 17 steps or 0.34 s have passed since the change, enough for the
    // next pass. It moves c up to the first mark and leaves the second empty.
    Steps(12);
    EXPECT_EQ(Targets(search), (std::vector<engine::Transform*>{&c.GetTransform(), nullptr}));
}

TEST_F(SearchProcessTest, OnlyTheFirstTwoHundredObjectsInUseAreConsidered) {
    engine::SceneObject* kinds[] = {&Kind("A"), &Kind("B"), &Kind("C")};
    // Three kinds of 67 make 201, one over the limit. Each kind starts at z = 100, so three
    // objects tie there, one for each mark.
    for (engine::SceneObject* kind : kinds)
        for (int i = 0; i < 67; ++i) Issue(*kind, {0, 0, 100.f + float(i)});
    ASSERT_EQ(pool->ItemInUseCount, 201);
    Loot& last = *[&] {
        std::vector<Loot*> all(201);
        pool->GetItemInUse(std::span<Loot*>(all));
        return all.back();
    }();
    last.GetTransform().SetPosition({0, 0, 1});  // the nearest of all, but the 201st
    game::SearchProcessing& search = game::SearchProcessing::Start<Loot>(game::SearchProcessing::CreateSearchObject(*world, "Step"), 3, "Kill");
    Steps(1);
    for (engine::Transform* t : Targets(search)) {
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t, &last.GetTransform());
        EXPECT_EQ(t->Position().z, 100.f) << "the nearest of the first two hundred";
    }
}

TEST_F(SearchProcessTest, DestroyingTheSearchObjectTakesItsMarksOffTheScreen) {
    Issue(Kind("Coin"), {0, 0, 5});
    engine::SceneObject& searchObject = game::SearchProcessing::CreateSearchObject(*world, "Step");
    game::SearchProcessing::Start<Loot>(searchObject, 4, "Kill");
    Steps(1);
    // Collected before the destruction, because the mark list is empty afterwards and could no
    // longer lead to the views.
    std::vector<engine::Ref<engine::SceneObject>> views;
    for (const auto& mark : manager->m_DinamicMarks) views.emplace_back(&mark->mark->Owner());
    world->Destroy(&searchObject);
    Frames(2);
    EXPECT_TRUE(manager->m_DinamicMarks.empty());
    for (const auto& view : views) EXPECT_FALSE(view.Get());
}

TEST_F(SearchProcessTest, AKindTheListLacksMarksNothingAndRunsOn) {
    Issue(Kind("Coin"), {0, 0, 5});
    engine::LogCapture log;
    engine::SceneObject& searchObject = game::SearchProcessing::CreateSearchObject(*world, "Step");
    game::SearchProcessing& search = game::SearchProcessing::Start<Loot>(searchObject, 2, "Treasure");
    // 20 steps are 0.4 s, so a repeat pass also runs with no marks to hand out.
    Steps(20);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Treasure\""));
    EXPECT_EQ(Targets(search), (std::vector<engine::Transform*>{nullptr, nullptr}));
    EXPECT_TRUE(manager->m_DinamicMarks.empty());
    world->Destroy(&searchObject);
    Frames(1);
}

TEST_F(SearchProcessTest, ASearchOutlivingTheMarkManagerRunsOnWithoutMarks) {
    Issue(Kind("Coin"), {0, 0, 5});
    engine::SceneObject& searchObject = game::SearchProcessing::CreateSearchObject(*world, "Step");
    game::SearchProcessing::Start<Loot>(searchObject, 2, "Kill");
    // The manager pointer must not be used from here on, which is why the end of the test asks
    // Instance() instead.
    world->Destroy(&manager->Owner());
    Steps(20);
    world->Destroy(&searchObject);
    Frames(1);
    EXPECT_EQ(game::UIMarkManager::Instance(), nullptr);
}

}  // namespace
