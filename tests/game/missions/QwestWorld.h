#pragma once
// A game scene's mission machinery without the city: the event manager with a start-trigger
// template, the message log, the countdown, the completion panel, the player's numbers and a
// fresh preference store that a test can reopen as a restart does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/interface/QwestCompletePanel.h"
#include "game/missions/interface/QwestStart.h"
#include "game/missions/interface/QwestTimerManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/catalogue/GameItem.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/InGameLogManager.h"
#include "support/TestWorld.h"

namespace qwest_test {

// A step moved on by the test.
struct Step : game::BaseTask {
    explicit Step(std::string text = "step") { TaskText = std::move(text); }
    void Forward() { GoForward(); }
    void Back() { GoBack(); }
};

class QwestWorld : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        storePath = dataDir + "/preferences.db";
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        game::GameplayUtils::ClearPauses();
        BuildScene();
    }
    void TearDown() override {
        game::GameplayUtils::ClearPauses();
        WorldTest::TearDown();
        engine::Preferences().Close();
    }

    void BuildScene() {
        pool = world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
        info = world->CreateObject("PlayerInfo").AddComponent<game::PlayerInfoManager>();
        engine::SceneObject& start = world->CreateObject("QwestStart");
        start.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        start.AddComponent<game::QwestStart>();
        world->ConvertToTemplate(start);
        manager = world->CreateObject("Events").AddComponent<game::GameEventManager>();
        manager->QwestStartPrefab.object.Reset(&start);

        engine::SceneObject& line = world->CreateObject("LogLine");
        line.AddComponent<engine::Text>();
        line.SetActive(false);
        log = world->CreateObject("Log").AddComponent<game::InGameLogManager>();
        log->TextSample.Reset(&line);
        log->InGameLogPanel.Reset(&world->CreateObject("LogPanel"));

        timer = world->CreateObject("Timer").AddComponent<game::QwestTimerManager>();
        timer->TimerText.Reset(world->CreateObject("TimerText").AddComponent<engine::Text>());

        engine::SceneObject& rewardLine = world->CreateObject("RewardLine");
        rewardLine.AddComponent<engine::Text>();
        rewardLine.SetActive(false);
        panel = world->CreateObject("CompletePanel").AddComponent<game::QwestCompletePanel>();
        engine::SceneObject& shown = world->CreateObject("Shown");
        shown.SetActive(false);
        panel->MissionCompletePanel.Reset(&shown);
        panel->ContentContainer.Reset(&world->CreateObject("Content"));
        panel->LineWithTextSample.Reset(&rewardLine);
        panel->HeaderText.Reset(world->CreateObject("Header").AddComponent<engine::Text>());
    }

    // A mission of `steps` plain steps, chained in order, owned by the fixture.
    game::Qwest* Mission(const std::string& name, int steps = 1, float timer = 0.f) {
        std::vector<std::unique_ptr<game::BaseTask>> tasks;
        for (int i = 0; i < steps; ++i) {
            tasks.push_back(std::make_unique<Step>(name + " step " + std::to_string(i)));
            if (i > 0) {
                tasks[size_t(i) - 1]->NextTask = tasks[size_t(i)].get();
                tasks[size_t(i)]->PrevTask = tasks[size_t(i) - 1].get();
            }
        }
        auto qwest = std::make_unique<game::Qwest>(std::move(tasks));
        qwest->Name = name;
        qwest->QwestTitle = name + " title";
        qwest->TimerValue = timer;
        pending.push_back(std::move(qwest));
        return pending.back().get();
    }
    // Hands every mission made so far to the manager, `roots` the top ones (all without a
    // parent when empty).
    void Load() {
        std::vector<game::Qwest*> roots;
        for (const auto& q : pending)
            if (!q->ParentQwest) roots.push_back(q.get());
        manager->LoadQwests(std::move(pending), roots);
        pending.clear();
    }
    static Step& StepOf(game::Qwest& qwest) { return *static_cast<Step*>(qwest.currentTask); }
    bool Available(const game::Qwest* qwest) const {
        const auto& list = manager->AvailableQwests();
        return std::find(list.begin(), list.end(), qwest) != list.end();
    }
    // A store catalogue of plain items with these identifiers.
    game::ItemsManager* Catalogue(const std::vector<int32_t>& ids) {
        engine::SceneObject& items = world->CreateObject("Items");
        auto* catalogue = items.AddComponent<game::ItemsManager>();
        for (int32_t id : ids) {
            engine::SceneObject& o = world->CreateObject("Item " + std::to_string(id));
            o.GetTransform().SetParent(&items.GetTransform(), false);
            o.AddComponent<game::GameItem>()->ID = id;
        }
        catalogue->Init();
        return catalogue;
    }
    // The message log's lines not yet shown, oldest first.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> texts;
        for (const auto& line : log->Queued()) texts.push_back(line->GetComponentInChildren<engine::Text>(true)->GetText());
        return texts;
    }
    // The start triggers standing in the world, by mission.
    std::vector<game::Qwest*> StartTriggers() const {
        std::vector<game::Qwest*> missions;
        for (game::QwestStart* start : manager->GetComponentsInChildren<game::QwestStart>(false))
            if (start->qwest) missions.push_back(start->qwest);
        return missions;
    }
    // What a new process finds: the store reopened from its file, a new world.
    void Restart() {
        game::GameplayUtils::ClearPauses();
        world.reset();
        engine::Preferences().Close();
        ASSERT_TRUE(engine::Preferences().Open(storePath));
        world = std::make_unique<engine::World>();
        game::GameplayUtils::ClearPauses();
        BuildScene();
    }

    std::string storePath;
    std::vector<std::unique_ptr<game::Qwest>> pending;
    game::PoolManager* pool = nullptr;
    game::PlayerInfoManager* info = nullptr;
    game::GameEventManager* manager = nullptr;
    game::InGameLogManager* log = nullptr;
    game::QwestTimerManager* timer = nullptr;
    game::QwestCompletePanel* panel = nullptr;
};

}  // namespace qwest_test
