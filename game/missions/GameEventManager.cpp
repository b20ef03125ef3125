/*
 * Fans gameplay events out to missions and achievements, and loads and stores the achievements'
 * progress. A raiser calls a GameEvent method, which runs the mission pass, the achievement pass,
 * or both in that order. The bus holds no lists itself: each pass finds the registered manager
 * through the static instance and walks a snapshot of that manager's list, so handlers may raise
 * further events. OnCreate has to register the manager before events reach a listener; OnStart
 * then loads the achievements, and pause, quit and destruction write them back.
 */
#include "game/missions/GameEventManager.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/population/CollectionPickUpsManager.h"
#include "game/shell/map/MarkForMiniMap.h"

ENGINE_REGISTER_COMPONENT(game::GameEventManager, "GameEventManager");

namespace game {

namespace {

// The copies of a listener list that the passes walk, kept between events so that an event
// allocates nothing. One copy per depth of events raised from inside handlers; a deque, so
// that a deeper copy never moves the ones outer passes are walking.
template <class T>
class Snapshots {
public:
    class Taken {
    public:
        // Takes the copy at the current depth, adding one only when that depth is reached for the
        // first time. An outer event uses copies_[0] and raises depth_ to 1; an event raised from
        // its handler then uses copies_[1], leaving the outer walk untouched.
        Taken(Snapshots& owner, const std::vector<T>& list) : owner_(owner) {
            if (owner_.depth_ == owner_.copies_.size()) owner_.copies_.emplace_back();
            copy_ = &owner_.copies_[owner_.depth_++];
            copy_->assign(list.begin(), list.end());
        }
        ~Taken() {
            // Clearing a vector keeps its capacity for the next event and lets go of the copied
            // entries now. Taken objects are locals of the passes, so they end in reverse order
            // and depth_ again names the copy just freed.
            copy_->clear();
            --owner_.depth_;
        }
        Taken(const Taken&) = delete;
        Taken& operator=(const Taken&) = delete;
        const std::vector<T>& List() const { return *copy_; }

    private:
        Snapshots& owner_;
        std::vector<T>* copy_ = nullptr;
    };

private:
    std::deque<std::vector<T>> copies_;
    size_t depth_ = 0;
};

Snapshots<Qwest*> missionSnapshots;
Snapshots<engine::Ref<Achievement>> achievementSnapshots;

}  // namespace

GameEventManager& GameEventManager::Instance() {
    GameEventManager* manager = instance.Live();
    if (!manager) throw std::runtime_error("GameEventManager is not initialized");
    return *manager;
}

IEvent* GameEventManager::EventOrLog() { return GameEventOrLog(); }

GameEventManager::GameEvent* GameEventManager::GameEventOrLog() {
    // The downcast holds because Event is const and is built as a GameEvent in the class
    // definition.
    if (GameEventManager* manager = instance.Live()) return static_cast<GameEvent*>(manager->Event.get());
    if (!missingLogged) {
        missingLogged = true;
        engine::Log::Error("GameEventManager is not initialized");
    }
    return nullptr;
}

void GameEventManager::OnCreate() {
    if (!instance.Live()) {
        instance.Reset(this);
        missingLogged = false;
    }
    // Each mission's map mark stays hidden until its mission offers itself.
    if (engine::SceneObject* list = MapMarksListTransform.Get())
        for (MarkForMiniMap* mark : list->GetComponentsInChildren<MarkForMiniMap>(true)) mark->HideIcon();
}

void GameEventManager::OnStart() { LoadAchievements(); }

void GameEventManager::OnAppPause(bool paused) {
    if (paused) SaveAchievements();
}

void GameEventManager::OnAppQuit() { SaveAchievements(); }

void GameEventManager::OnDestroy() { SaveAchievements(); }

void GameEventManager::SaveAchievements() {
    // Walks a copy, so a change to allAchievements during a save cannot invalidate the loop.
    const std::vector<engine::Ref<Achievement>> all = allAchievements;
    for (const auto& ref : all)
        if (Achievement* achievement = ref.Get()) achievement->SaveAchiev();
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) collections->SaveCollections();
}

void GameEventManager::LoadAchievements() {
    const std::vector<engine::Ref<Achievement>> all = allAchievements;
    // Each record has a key of its own: a second achievement of a name already taken (two
    // left unnamed, say) is kept apart under the name and its place among them.
    std::unordered_map<std::string, int> named;
    for (const auto& ref : all) {
        Achievement* achievement = ref.Get();
        if (!achievement) continue;
        // The post-increment yields how many earlier achievements had this name, starting from 0.
        // This loop settles the keys before the next one reads stored records.
        const int seen = named[achievement->achievementName]++;
        if (seen == 0) {
            achievement->KeepApart({});
            continue;
        }
        // Of three achievements named "Driver", the second has seen == 1 and gets "Driver#2", the
        // third gets "Driver#3". The number follows the order of allAchievements, so that order
        // ties a record to its achievement.
        std::string key = achievement->achievementName + "#" + std::to_string(seen + 1);
        engine::Log::Warning("GameEventManager: another achievement is named \"" + achievement->achievementName +
                             "\"; this one's progress is kept under \"" + key + "\"");
        achievement->KeepApart(std::move(key));
    }
    // A fresh record with the kind's goal (the collection achievements subscribe here), then
    // the stored one over it; a completed achievement hears nothing more.
    for (const auto& ref : all) {
        if (Achievement* achievement = ref.Get()) achievement->Init();
        // Looked up again rather than reusing the pointer above, since Init may run code that ends
        // the achievement.
        if (Achievement* achievement = ref.Get()) achievement->LoadAchiev();
    }
    // Runs after loading because isDone may come from the stored record. Only the active list
    // shrinks: finished achievements stay in allAchievements and are still saved.
    std::erase_if(activeAchievements, [](const engine::Ref<Achievement>& ref) {
        const Achievement* achievement = ref.Get();
        return !achievement || achievement->achiveParams.isDone;
    });
}

// Calls the action for each running mission allowed to hear the event. The actions dereference
// currentTask without a test of their own, so the null check below must stay ahead of the call.
template <class Action>
void GameEventManager::GameEvent::ByPass(const Action& action) {
    GameEventManager* manager = instance.Live();
    if (!manager || manager->ActiveQwests.empty()) return;
    const Snapshots<Qwest*>::Taken snapshot(missionSnapshots, manager->ActiveQwests);
    for (Qwest* qwest : snapshot.List()) {
        if (!qwest) {
            engine::Log::Error("GameEventManager: an empty entry in the running missions");
            continue;
        }
        // A handler may have ended the manager with its scene.
        manager = instance.Live();
        if (!manager) return;
        // Read afresh for every mission, so a handler can change who hears the rest of this event.
        // With A and B running untimed, both are called; if A's step makes T the timed mission, B
        // is skipped, and T, not being in the snapshot, does not get this event either.
        if (manager->CurrentTimeQwest && manager->CurrentTimeQwest != qwest) continue;
        if (!qwest->currentTask) {
            engine::Log::Error("GameEventManager: the running mission \"" + qwest->Name + "\" has no current task");
            continue;
        }
        action(*qwest);
    }
}

// The manager is needed only to take the snapshot. Each Ref is tested just before its call, so an
// achievement that ended during the pass is passed over, while one merely removed from the active
// list still hears this event.
template <class Action>
void GameEventManager::GameEvent::ByByPass(const Action& action) {
    GameEventManager* manager = instance.Live();
    if (!manager || manager->activeAchievements.empty()) return;
    const Snapshots<engine::Ref<Achievement>>::Taken snapshot(achievementSnapshots, manager->activeAchievements);
    for (const auto& ref : snapshot.List())
        if (Achievement* achievement = ref.Get()) action(*achievement);
}

void GameEventManager::GameEvent::PlayerDeadEvent(int32_t type) {
    // The action reads currentTask when the mission's turn comes, so the step that is current at
    // that moment gets the event. The achievement pass below runs even when no mission is running.
    ByPass([&](Qwest& q) { q.currentTask->PlayerDeadEvent(type); });
    ByByPass([&](Achievement& a) { a.PlayerDeadEvent(type); });
}

void GameEventManager::GameEvent::NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim,
                                                 HitEntity* killer) {
    ByPass([&](Qwest& q) { q.currentTask->NpcKilledEvent(position, npcFaction, victim, killer); });
    ByByPass([&](Achievement& a) { a.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEventManager::GameEvent::PickedQwestItemEvent(const glm::vec3& position, QwestPickupType pickupType,
                                                       BaseTask* relatedTask) {
    ByPass([&](Qwest& q) { q.currentTask->PickedQwestItemEvent(position, pickupType, relatedTask); });
    ByByPass([&](Achievement& a) { a.PickedQwestItemEvent(position, pickupType, relatedTask); });
}

void GameEventManager::GameEvent::PointReachedEvent(const glm::vec3& position, BaseTask* task) {
    ByPass([&](Qwest& q) { q.currentTask->PointReachedEvent(position, task); });
    ByByPass([&](Achievement& a) { a.PointReachedEvent(position, task); });
}

void GameEventManager::GameEvent::PointReachedByVehicleEvent(const glm::vec3& position, BaseTask* task,
                                                             DrivableVehicle* vehicle) {
    ByPass([&](Qwest& q) { q.currentTask->PointReachedByVehicleEvent(position, task, vehicle); });
    ByByPass([&](Achievement& a) { a.PointReachedByVehicleEvent(position, task, vehicle); });
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    ByPass([&](Qwest& q) { q.currentTask->GetIntoVehicleEvent(vehicle); });
    ByByPass([&](Achievement& a) { a.GetIntoVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    ByPass([&](Qwest& q) { q.currentTask->GetOutVehicleEvent(vehicle); });
    ByByPass([&](Achievement& a) { a.GetOutVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::PickUpCollectionEvent(const std::string& collectionName) {
    ByByPass([&](Achievement& a) { a.PickUpCollectionEvent(collectionName); });
}

void GameEventManager::GameEvent::GetLevelEvent(int32_t level) {
    ByByPass([&](Achievement& a) { a.GetLevelEvent(level); });
}

void GameEventManager::GameEvent::GetShopEvent() {
    ByByPass([](Achievement& a) { a.GetShopEvent(); });
}

void GameEventManager::GameEvent::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    ByByPass([&](Achievement& a) { a.VehicleDrawingEvent(vehicle); });
}

// Not part of IEvent, so callers need the concrete bus type that GameEventOrLog returns.
void GameEventManager::GameEvent::BuyItemEvent(GameItem* item) {
    ByPass([&](Qwest& q) { q.currentTask->BuyItemEvent(item); });
}

}  // namespace game
