/*
 * Puts a race mission's question to the player and acts on the answer. The offer waits, then
 * leaves two callbacks with the panel: yes hands the race number to the race manager, no cancels
 * the mission and schedules the reset of that cancel. Answers can come much later, so both paths
 * check that the mission still runs before they start or cancel anything.
 */
#include "game/missions/races/QuestToRaceAdapter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/races/RaceManager.h"
#include "game/shell/UniversalYesNoPanel.h"

ENGINE_REGISTER_COMPONENT(game::QuestToRaceAdapter, "QuestToRaceAdapter");

namespace game {

namespace {

// Whether the mission still runs: an answer given after it ended changes nothing.
bool Running(const Qwest* qwest) {
    const GameEventManager* events = GameEventManager::InstanceOrNull();
    return events && qwest && std::find(events->ActiveQwests.begin(), events->ActiveQwests.end(), qwest) != events->ActiveQwests.end();
}

}  // namespace

QuestToRaceAdapter& QuestToRaceAdapter::Instance() {
    QuestToRaceAdapter* live = instance.Live();
    if (!live) throw std::runtime_error("QuestToRaceAdapter is not initialized");
    return *live;
}

void QuestToRaceAdapter::OnCreate() { instance.Reset(this); }

void QuestToRaceAdapter::StartUniversalYesNoPanel(int32_t raceNumber, Qwest* qwest) {
    // An inactive adapter drops the request without a question.
    if (Owner().ActiveInHierarchy()) StartRoutine(Offer(raceNumber, qwest));
}

engine::Routine QuestToRaceAdapter::Offer(int32_t raceNumber, Qwest* qwest) {
    co_await engine::WaitSeconds{OfferDelay};
    UniversalYesNoPanel* panel = UniversalYesNoPanel::Instance();
    if (!panel) {
        engine::Log::Error("QuestToRaceAdapter: the scene has no yes/no panel to offer race " + std::to_string(raceNumber));
        co_return;
    }
    // The panel keeps the callbacks beyond this routine, so the no answer reaches the adapter
    // through a reference that can turn out empty.
    const engine::Ref<QuestToRaceAdapter> self(this);
    panel->DisplayOffer(
        "", displayText,
        [raceNumber, qwest] {
            if (!Running(qwest)) return;
            if (RaceManager* races = RaceManager::InstanceOrNull()) races->InitRace(raceNumber);
        },
        [self, qwest] {
            // The delay is read when the answer comes, not when the question is shown.
            if (QuestToRaceAdapter* adapter = self.Get()) adapter->Timer(adapter->delayTime, qwest);
        },
        false);
}

void QuestToRaceAdapter::Timer(int32_t sec, Qwest* qwest) {
    // Only the cancel depends on the mission still running; the reset is scheduled either way.
    if (GameEventManager* events = GameEventManager::InstanceOrNull(); events && Running(qwest)) events->QwestCancel(qwest);
    if (Owner().ActiveInHierarchy()) StartRoutine(ResetLater(sec, qwest));
}

engine::Routine QuestToRaceAdapter::ResetLater(int32_t sec, Qwest* qwest) {
    co_await engine::WaitSeconds{float(sec)};
    // Looked up afresh, since the event manager may have gone during the wait.
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->ResetQwestCancel(qwest);
}

}  // namespace game
