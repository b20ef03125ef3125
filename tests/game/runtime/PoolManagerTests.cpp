/*
 * Checks the object pool through the whole life of a copy: made from a template, issued, returned
 * and issued again. Each pool keeps its vacant copies as children of a holder object, so the tests
 * count those children to see what was made or given back. Refills come from a queue that works
 * during physics steps, which is why many tests advance time in fixed steps. The order of hooks
 * and callbacks is read from a shared journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/TemplateLibrary.h"
#include "engine/platform/LogCapture.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/GameManager.h"
#include "support/TestWorld.h"

using namespace engine;
using game::PoolManager;

namespace {

// Copies are made inside the pool and can't be handed a vector, so their hooks write through this
// global. While it is null, notes are dropped.
std::vector<std::string>* g_journal = nullptr;
void Note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

struct Part : Component, game::IInitable {
    int inits = 0, deinits = 0;
    void Init() override {
        ++inits;
        Note("init");
    }
    void DeInit() override {
        ++deinits;
        Note("deinit");
    }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
};
// Being a Part as well, it is also found by a search for Part, which the Init counts below depend
// on.
struct SpecialPart : Part {};
struct Plain : Component {};

// Its handlers are bound as object plus method, so adding the same one twice can be recognised,
// which two lambdas wouldn't allow.
struct Listener {
    std::vector<std::string> heard;
    void OnA(SceneObject&) { heard.push_back("A"); }
    void OnB(SceneObject&) { heard.push_back("B"); }
};

class PoolTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_journal = &journal;
        pool = world->CreateObject("PoolManager").AddComponent<PoolManager>();
        car = &engine::TemplateLibrary::Of(*world).Create("Car");
        car->AddComponent<Part>();
    }
    void TearDown() override {
        // Cleared before the world goes down, so hooks that run during its destruction don't write
        // to the journal.
        g_journal = nullptr;
        WorldTest::TearDown();
    }
    // Vacant copies of a pool: the children of its holder.
    int Vacant(const std::string& name) {
        Transform* holder = pool->GetTransform().FindChild(name + "_Pool");
        // -1 means that the pool has no holder yet, which differs from a pool whose copies are all
        // out.
        return holder ? holder->ChildCount() : -1;
    }
    // One frame of 0.02 s is one physics step, so n is a number of steps and 50 of them make a
    // second.
    void Steps(int n) { Frames(n, 0.02f); }

    std::vector<std::string> journal;
    PoolManager* pool = nullptr;
    SceneObject* car = nullptr;
};

TEST_F(PoolTest, FirstIssueMakesTwoCopiesAndIssuesTheLastMade) {
    SceneObject* first = pool->GetFromPool(car);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Car(Clone)");
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    // Two copies were made and one went out, so one stays vacant.
    EXPECT_EQ(Vacant("Car"), 1);
    Steps(100);
    EXPECT_EQ(Vacant("Car"), 1) << "nothing is queued while a copy is left";

    SceneObject* second = pool->GetFromPool(car);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(Vacant("Car"), 0);
    EXPECT_EQ(pool->ItemInUseCount, 2);
}

TEST_F(PoolTest, RefillQueueMakesOneCopyPerPassAndServesRequestsInOrder) {
    SceneObject* bus = &engine::TemplateLibrary::Of(*world).Create("Bus");
    // The first issue leaves one vacant copy; the second takes it and so asks for the refill.
    for (int i = 0; i < 2; ++i) pool->GetFromPool(car);  // queues 3 for Car
    for (int i = 0; i < 2; ++i) pool->GetFromPool(bus);  // then 3 for Bus
    struct Check {
        int steps, cars, buses;
    };
    // One pass at once, then every 0.6 s (30 steps of 0.02 s).
    for (Check c : {Check{1, 1, 0}, Check{20, 1, 0}, Check{40, 2, 0}, Check{70, 3, 0}, Check{100, 3, 1},
                    Check{190, 3, 3}, Check{400, 3, 3}}) {
        // The table gives steps since the world started, so only the difference to the steps
        // already done is run. Passes come at about steps 1, 31 and 61 for Car, then 91, 121 and
        // 151 for Bus.
        Steps(c.steps - int(world->GetClock().physicsStepCount));
        EXPECT_EQ(Vacant("Car"), c.cars) << "after " << c.steps << " steps";
        EXPECT_EQ(Vacant("Bus"), c.buses) << "after " << c.steps << " steps";
    }
}

TEST_F(PoolTest, PoolAtItsMaximumWarnsAndIssuesNothingAndBlocksTheQueue) {
    std::vector<SceneObject*> issued;
    // Only two copies exist after the first issue, yet all 100 requests succeed: an empty pool
    // makes copies on demand up to its maximum.
    for (int i = 0; i < 100; ++i) issued.push_back(pool->GetFromPool(car));
    EXPECT_EQ(std::count(issued.begin(), issued.end(), nullptr), 0);
    SceneObject* bus = &engine::TemplateLibrary::Of(*world).Create("Bus");
    pool->GetFromPool(bus);
    pool->GetFromPool(bus);  // Bus asks for a refill behind the Car requests

    LogCapture log;
    EXPECT_EQ(pool->GetFromPool(car), nullptr);
    EXPECT_EQ(pool->GetFromPool<Part>(car), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PoolManager: pool, named Car exceed maximum object count 100"));

    // Drops the warnings of the two refused requests, so the count below covers the refill passes
    // alone. 200 steps are 4 s, enough for at least six passes at 0.6 s.
    log.Clear();
    Steps(200);
    EXPECT_EQ(Vacant("Bus"), 0) << "the full pool at the head holds the queue";
    EXPECT_GE(log.Count(LogLevel::Warning), 5u) << "warned on every pass";
    EXPECT_NE(pool->GetFromPool(bus), nullptr) << "issues are not blocked";
}

TEST_F(PoolTest, IssueActivatesThenInitsAndReturnRunsCallbacksThenDeactivatesThenDeInits) {
    SceneObject* copy = pool->GetFromPool(car, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1, 2, 3));
    // The first issue is cleared from the journal; the second takes the copy already waiting, so
    // only its own two hooks are noted.
    journal.clear();
    pool->GetFromPool(car);
    EXPECT_EQ(journal, (std::vector<std::string>{"enable", "init"}));

    pool->AddBeforeReturnEvent(copy, [](SceneObject&) { Note("before"); });
    journal.clear();
    EXPECT_TRUE(pool->ReturnToPool(copy));
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "disable", "deinit"}));
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Parent(), pool->GetTransform().FindChild("Car_Pool"));
    // The return also undoes the position of (1, 2, 3) given at the issue.
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(0.f));
    EXPECT_EQ(pool->ItemInUseCount, 1);
}

TEST_F(PoolTest, InitRunsPerListedTypeOnEveryComponentOfThatTypeOrDerived) {
    struct Case {
        const char* name;
        std::vector<int> kinds;  // 0 Part, 1 SpecialPart, 2 Plain, in component order
        std::vector<int> inits;  // Init calls per component after one issue
    };
    // Init runs once per list entry on each component that matches the entry's type. With Part
    // twice, both entries reach both components, giving 2 and 2. With Part and SpecialPart, the
    // first entry reaches both and the second just the derived one, giving 1 and 2. Plain isn't
    // initable and stays at 0.
    const Case cases[] = {
        {"One", {0}, {1}},
        {"TwiceListed", {0, 0}, {2, 2}},
        {"BaseAndDerived", {0, 1}, {1, 2}},
        {"WithPlain", {2, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        SceneObject& t = engine::TemplateLibrary::Of(*world).Create(c.name);
        for (int kind : c.kinds) {
            if (kind == 0) t.AddComponent<Part>();
            if (kind == 1) t.AddComponent<SpecialPart>();
            if (kind == 2) t.AddComponent<Plain>();
        }
        SceneObject* copy = pool->GetFromPool(&t);
        ASSERT_NE(copy, nullptr);
        const auto& components = copy->Components();
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            // The components added above start at index 1 of the copy's list, hence the offset.
            auto* part = dynamic_cast<Part*>(components[i + 1].get());
            EXPECT_EQ(part ? part->inits : 0, c.inits[i]) << c.name << " component " << i;
        }
        pool->ReturnToPool(copy);
        // The copy is kept by the pool after its return, so the list can still be read. DeInit
        // must have run as often as Init.
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            auto* part = dynamic_cast<Part*>(components[i + 1].get());
            EXPECT_EQ(part ? part->deinits : 0, c.inits[i]) << c.name << " component " << i;
        }
    }
}

TEST_F(PoolTest, ReissuedObjectIsInitedAgainAndForgetsItsOldCallbacks) {
    int heard = 0;
    SceneObject* copy = pool->GetFromPool(car);
    ASSERT_TRUE(pool->AddBeforeReturnEvent(copy, [&](SceneObject&) { ++heard; }));
    pool->ReturnToPool(copy);
    EXPECT_EQ(heard, 1);

    SceneObject* again = pool->GetFromPool(car);
    ASSERT_EQ(again, copy) << "the most recently returned copy is reused first";
    // Once for each issue; the counter lives on in the reused copy.
    EXPECT_EQ(copy->GetComponent<Part>()->inits, 2);
    pool->ReturnToPool(copy);
    // The callback was dropped after the first return, so the second one doesn't reach it.
    EXPECT_EQ(heard, 1);
}

TEST_F(PoolTest, CallbacksRunLastAddedFirstOnceEachAndExceptionsAreLogged) {
    Listener listener;
    SceneObject* copy = pool->GetFromPool(car);
    pool->AddBeforeReturnEvent(copy, {&listener, &Listener::OnA});
    pool->AddBeforeReturnEvent(copy, [](SceneObject&) { throw std::runtime_error("listener broke"); });
    pool->AddBeforeReturnEvent(copy, {&listener, &Listener::OnB});
    // A repeated handler is ignored and keeps its first place. The order is therefore OnB, the
    // throwing one, OnA; had the repeat counted as the newest, A would be heard before B.
    pool->AddBeforeReturnEvent(copy, {&listener, &Listener::OnA});
    LogCapture log;
    EXPECT_TRUE(pool->ReturnToPool(copy));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener broke\n"));
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(PoolTest, DelayedReturnGivesBackOnlyTheLifeItWasAskedFor) {
    SceneObject* copy = pool->GetFromPool(car);
    ASSERT_TRUE(pool->ReturnToPoolWithDelay(copy, 1.f));
    // 40 steps are 0.8 s, before the delay ends; 20 more make 1.2 s.
    Steps(40);
    EXPECT_TRUE(copy->ActiveSelf());
    Steps(20);
    EXPECT_FALSE(copy->ActiveSelf()) << "returned after 1 s";

    ASSERT_EQ(pool->GetFromPool(car), copy);
    ASSERT_TRUE(pool->ReturnToPoolWithDelay(copy, 1.f));
    // The copy comes back early and goes out again with the old delay still open. That delay
    // belongs to the previous life and must not end the new one, even 2 s later.
    pool->ReturnToPool(copy);
    ASSERT_EQ(pool->GetFromPool(car), copy);
    Steps(100);
    EXPECT_TRUE(copy->ActiveSelf()) << "the new life stays out";
    EXPECT_EQ(pool->PrefabOf(copy), car);
}

TEST_F(PoolTest, ReturnAndDelayedReturnAnswerByWhereTheObjectIs) {
    SceneObject* issued = pool->GetFromPool(car);
    SceneObject* vacant = &pool->GetTransform().FindChild("Car_Pool")->Child(0)->Owner();
    SceneObject* stranger = &world->CreateObject("Stranger");
    struct Case {
        const char* what;
        SceneObject* object;
        bool delayed, returned;
    };
    for (Case c : {Case{"null", nullptr, false, false}, Case{"stranger", stranger, false, false},
                   Case{"vacant copy", vacant, false, true}, Case{"issued copy", issued, true, true}}) {
        // ReturnToPool comes last because it ends the issue, after which the other two calls would
        // answer false for the issued copy.
        EXPECT_EQ(pool->AddBeforeReturnEvent(c.object, [](SceneObject&) {}), c.delayed) << c.what;
        EXPECT_EQ(pool->ReturnToPoolWithDelay(c.object, 5.f), c.delayed) << c.what;
        EXPECT_EQ(pool->ReturnToPool(c.object), c.returned) << c.what;
    }
    // Returning a copy that is already vacant answers true but changes nothing: it isn't counted
    // twice and the number in use doesn't drop below 0.
    EXPECT_EQ(Vacant("Car"), 2);
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->GetTransform().Parent(), nullptr);
}

TEST_F(PoolTest, PrefabOfAndItemsInUseFollowTheIssues) {
    SceneObject* bus = &engine::TemplateLibrary::Of(*world).Create("Bus");
    bus->AddComponent<Plain>();
    SceneObject* a = pool->GetFromPool(car);
    SceneObject* b = pool->GetFromPool(bus);
    SceneObject* c = pool->GetFromPool(car);
    EXPECT_EQ(pool->PrefabOf(a), car);
    EXPECT_EQ(pool->PrefabOf(b), bus);
    EXPECT_EQ(pool->PrefabOf(nullptr), nullptr);

    std::array<Part*, 4> parts{};
    // The bus has no Part and is skipped, so the results close up, in order of issue.
    EXPECT_EQ(pool->GetItemInUse<Part>(parts), 2);
    EXPECT_EQ(parts[0], a->GetComponent<Part>());
    EXPECT_EQ(parts[1], c->GetComponent<Part>());
    std::array<Component*, 2> two{};
    // Three objects are out, but the array has room for two.
    EXPECT_EQ(pool->GetItemInUse<Component>(two), 2) << "stops when full";

    pool->ReturnToPool(a);
    EXPECT_EQ(pool->PrefabOf(a), nullptr);
    EXPECT_EQ(pool->GetItemInUse<Part>(parts), 1);
    EXPECT_EQ(parts[0], c->GetComponent<Part>());
}

TEST_F(PoolTest, TypedFormsIssueTheCopysComponent) {
    Part* prefabPart = car->GetComponent<Part>();
    Part* part = pool->GetFromPool(prefabPart);
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part, prefabPart);
    EXPECT_EQ(part->inits, 1);
    EXPECT_EQ(pool->GetFromPool<Plain>(car), nullptr) << "issued, but without the component";
    EXPECT_EQ(pool->GetFromPoolNotInitable<Part>("Nothing", {}, {}), nullptr);
    // A component can be given back in place of its object.
    EXPECT_TRUE(pool->ReturnToPool(part));
}

TEST_F(PoolTest, MissingManagerAndCopiesAsTemplatesThrow) {
    EXPECT_EQ(&PoolManager::Instance(), pool);
    SceneObject* copy = pool->GetFromPool(car);
    // EXPECT_THROW would check just the type; catching by hand lets the message be compared too.
    try {
        pool->InitPoolingPrefab(copy, 2);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Prefab based objects are only allowed");
    }
    world->Destroy(&pool->Owner());
    // The frame lets the destruction take effect before the manager is asked for.
    Frames(1);
    try {
        PoolManager::Instance();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "PoolManager is not initialized");
    }
}

TEST_F(PoolTest, DebugReportListsIssueTimesAndNames) {
    pool->IsDebug = true;
    game::GameManager::ShowDebugs = true;
    // 30 frames of 0.1 s put the issue at 3 s, which is the number the report line starts with.
    // The 71 frames below lead to 10.1 s, just past the next report.
    Frames(30, 0.1f);  // the report's first pass is behind us, the next one at 10 s
    SceneObject* copy = pool->GetFromPool(car);
    const std::string expected = "3 Car(Clone)";
    LogCapture log;
    Frames(71, 0.1f);
    // The flag is static and would stay on for later tests.
    game::GameManager::ShowDebugs = false;
    EXPECT_TRUE(log.Contains(LogLevel::Info, expected));
    ASSERT_EQ(pool->DebugArray.size(), 1u);
    EXPECT_EQ(pool->DebugArray[0].Get(), copy);
}

}  // namespace
