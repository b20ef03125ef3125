#pragma once
// Owner of the game-event bus and of the missions and achievements that listen to it. There
// is one in the game scene; gameplay reports through GameEventManager::Instance().Event.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/missions/Achievement.h"
#include "game/missions/IEvent.h"
#include "game/missions/Qwest.h"

namespace game {

class GameEventManager : public engine::Component {
public:
    // The bus: hands each event first to the current task of every running mission (only to
    // the timed mission while one runs), then to every active achievement. Both passes walk a
    // copy of their list, so a handler may end its mission or achievement meanwhile.
    class GameEvent : public IEvent {
    public:
        using QwestAction = std::function<void(Qwest&)>;
        using AchievementAction = std::function<void(Achievement&)>;

        void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim,
                            HitEntity* killer) override;
        void GetLevelEvent(int32_t level) override;
        void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
        void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
        // Reaches the achievements only.
        void VehicleDrawingEvent(DrivableVehicle* vehicle) override;

    private:
        static void ByPass(const QwestAction& action);
        static void ByByPass(const AchievementAction& action);
    };

    // The bus; made with the manager and never replaced.
    const std::unique_ptr<IEvent> Event = std::make_unique<GameEvent>();

    // The mission shown as the current one, or none.
    Qwest* MarkedQwest = nullptr;
    // The running mission that has a timer, or none.
    Qwest* CurrentTimeQwest = nullptr;
    // True while a massacre task runs.
    bool MassacreTaskActive = false;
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
    // logged as an error. For callers that tell the bus after changing their own state, so
    // that a scene without a manager leaves that state complete.
    static IEvent* EventOrLog();

    bool TaskSelectionAvailable() const { return !MassacreTaskActive; }
    bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }
    void RefreshQwestArrow() {}

    // Registers this one unless a manager is registered already.
    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("activeAchievements", &GameEventManager::activeAchievements);
        v.Field("allAchievements", &GameEventManager::allAchievements);
    }

private:
    static inline engine::Ref<GameEventManager> instance;
};

}  // namespace game
