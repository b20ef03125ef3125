#pragma once
// Owner of the game-event bus and of the missions and achievements that listen to it. There
// is one in the game scene; gameplay reports through GameEventManager::Instance().Event.
//
// Where an event goes: every event reaches the current step of each running mission (only the
// timed mission while one runs) and every active achievement, except that collection rewards,
// level-ups, store purchases and drowning vehicles reach the achievements only and
// BuyItemEvent the mission steps only. Events are handed on at once, on the raiser's stack.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/missions/Achievement.h"
#include "game/missions/IEvent.h"
#include "game/missions/Qwest.h"

namespace game {

class GameItem;

class GameEventManager : public engine::Component {
public:
    // The bus: a plain object without state. Both passes walk a copy of their list, so a
    // handler may end its mission or achievement (or start another) meanwhile.
    class GameEvent : public IEvent {
    public:
        using QwestAction = std::function<void(Qwest&)>;
        using AchievementAction = std::function<void(Achievement&)>;

        void PlayerDeadEvent(int32_t type) override;
        void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim,
                            HitEntity* killer) override;
        void PickedQwestItemEvent(const glm::vec3& position, QwestPickupType pickupType, BaseTask* relatedTask) override;
        void PointReachedEvent(const glm::vec3& position, BaseTask* task) override;
        void PointReachedByVehicleEvent(const glm::vec3& position, BaseTask* task, DrivableVehicle* vehicle) override;
        void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
        void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
        void PickUpCollectionEvent(const std::string& collectionName) override;
        void GetLevelEvent(int32_t level) override;
        void GetShopEvent() override;
        void VehicleDrawingEvent(DrivableVehicle* vehicle) override;
        // A store purchase: to the mission steps only.
        void BuyItemEvent(GameItem* item);

    private:
        // The mission pass and the achievement pass; `action` is called with each listener.
        template <class Action>
        static void ByPass(const Action& action);
        template <class Action>
        static void ByByPass(const Action& action);
    };

    // --- fields, in declaration order
    // The bus; made with the manager and never replaced.
    const std::unique_ptr<IEvent> Event = std::make_unique<GameEvent>();
    // Editor data the game does not read.
    std::string SerializedQwests;
    engine::Ref<engine::SceneObject> MMMark;
    // Parent of the missions' map marks: child i is the mark of the mission whose MMMarkId is i.
    engine::Ref<engine::SceneObject> MapMarksListTransform;
    // Templates of the quest item pick-ups and of the mission trigger objects.
    std::vector<engine::TemplateRef> questPickUps;
    engine::TemplateRef QwestStartPrefab;
    engine::TemplateRef QwestPointPrefab;
    engine::TemplateRef QwestVehiclePointPrefab;
    // The mission shown as the current one, or none.
    Qwest* MarkedQwest = nullptr;
    // The running mission that has a timer, or none.
    Qwest* CurrentTimeQwest = nullptr;
    // True while a massacre task runs.
    bool MassacreTaskActive = false;
    bool AchievmentsReset = false;
    // The achievements that receive events, and every achievement of the scene.
    std::vector<engine::Ref<Achievement>> activeAchievements;
    std::vector<engine::Ref<Achievement>> allAchievements;
    // The running missions.
    std::vector<Qwest*> ActiveQwests;

    // The registered manager; throws "GameEventManager is not initialized" when there is none
    // (or it went with its scene).
    static GameEventManager& Instance();
    // The registered manager, or null, for callers that do without one.
    static GameEventManager* InstanceOrNull() { return instance.Live(); }
    // The registered manager's bus, or none: then "GameEventManager is not initialized" is
    // logged as an error, once until a manager registers. Raisers inside deaths and physics
    // steps go through here, so a scene without a manager only loses the event.
    static IEvent* EventOrLog();
    // The registered manager's bus as the store's purchase reaches it, or none (logged as above).
    static GameEvent* GameEventOrLog();

    bool TaskSelectionAvailable() const { return !MassacreTaskActive; }
    bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }

    // Every achievement of the scene stores its record, then the collections are stored. And
    // every achievement starts afresh with its goal and reads its stored record over that
    // (two of one name are kept under keys of their own), and those done leave the active
    // list. The manager saves when play pauses or quits and when it goes with its scene, and
    // loads when it starts.
    void SaveAchievements();
    void LoadAchievements();

    // --- missions
    // Starts an available mission; refused (silently) while a timed mission runs or when the
    // mission is not available.
    void StartQwest(Qwest* qwest);
    // A running mission failed (its countdown ran out, the player gave it up, a race was
    // lost) or was cancelled: it stops, is not recorded as done, and can be started again.
    void QwestFailed(Qwest* qwest);
    void QwestCancel(Qwest* qwest);
    // Retires a completed mission: recorded as done unless repeatable, and what it unlocks
    // (itself when repeatable, else its child missions) becomes available with start triggers.
    void QwestResolved(Qwest* qwest);
    // Shows or hides the mission's map mark.
    void ToggleQwestMark(Qwest* qwest, bool toggle);
    // Places a start trigger for the mission at its start point and shows its map mark.
    void GenerateQwestStartPoint(Qwest* qwest);
    // Takes the scene's missions (roots and their trees): every mission goes to allQwests, and
    // those the done record leaves open (a root not done, or a child of a done mission)
    // become available with start triggers. Missions taken earlier are dropped.
    void LoadQwests(std::vector<std::unique_ptr<Qwest>> missions, const std::vector<Qwest*>& roots);
    const std::vector<Qwest*>& AvailableQwests() const { return availableQwests; }
    const std::vector<Qwest*>& AllQwests() const { return allQwests; }
    // The mission of that name, or null.
    Qwest* FindQwest(const std::string& name) const;
    // Where the failure sound plays: the hero, or the origin without one.
    static glm::vec3 PlayerPosition();

    // The hero or the marked mission's point changed: steps waiting for the hero hear of it,
    // and the direction arrow shows when there is a point to show and the player wants it.
    void RefreshQwestArrow();
    // Hooks without effect: a cancelled mission's reset, a mission's place on the map.
    void ResetQwestCancel(Qwest* qwest) { (void)qwest; }
    void PlaceQuestOnMap(Qwest* quest) { (void)quest; }

    // Registers this one unless a manager is registered already.
    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SerializedQwests", &GameEventManager::SerializedQwests);
        v.Field("MMMark", &GameEventManager::MMMark);
        v.Field("MapMarksListTransform", &GameEventManager::MapMarksListTransform);
        v.Field("questPickUps", &GameEventManager::questPickUps);
        v.Field("QwestStartPrefab", &GameEventManager::QwestStartPrefab);
        v.Field("QwestPointPrefab", &GameEventManager::QwestPointPrefab);
        v.Field("QwestVehiclePointPrefab", &GameEventManager::QwestVehiclePointPrefab);
        v.Field("AchievmentsReset", &GameEventManager::AchievmentsReset);
        v.Field("activeAchievements", &GameEventManager::activeAchievements);
        v.Field("allAchievements", &GameEventManager::allAchievements);
    }

private:
    // Back among the available missions, with a start trigger (a failed or cancelled one).
    void MakeAvailable(Qwest* qwest);
    void StopRunning(Qwest* qwest);
    // The missions this manager owns.
    std::vector<std::unique_ptr<Qwest>> ownedQwests;
    // Missions that may be started, every mission, and those the last resolved one unlocked.
    std::vector<Qwest*> availableQwests;
    std::vector<Qwest*> allQwests;
    std::vector<Qwest*> nextQuests;

    static inline engine::Ref<GameEventManager> instance;
    static inline bool missingLogged = false;
};

}  // namespace game
