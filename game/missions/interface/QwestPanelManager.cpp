/*
 * Fills a fixed set of records from the running missions and carries a tap or a cancel on a record
 * back to the event manager. A reload clears the records, hands the missions out from record 1 on
 * and then repaints the backgrounds, while a change of the marked mission only repaints. Records
 * hold plain mission pointers, so a reload has to follow when a mission leaves the running list.
 */
#include "game/missions/interface/QwestPanelManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/interface/DirectionArrow.h"
#include "game/missions/interface/QwestTimerManager.h"

ENGINE_REGISTER_COMPONENT(game::QwestUIRecord, "QwestUIRecord");
ENGINE_REGISTER_COMPONENT(game::QwestPanelManager, "QwestPanelManager");

namespace game {

namespace {

// Compares addresses only, so the pointer asked about is not read even if its mission has ended.
bool Running(const GameEventManager& events, const Qwest* qwest) {
    for (const Qwest* running : events.ActiveQwests)
        if (running == qwest) return true;
    return false;
}

void ReviewListOf(QwestUIRecord& record) {
    if (auto* list = record.GetComponentInParent<QwestPanelManager>()) list->ReviewRecords();
}

}  // namespace

void QwestUIRecord::RecordClick() {
    GameEventManager* events = GameEventManager::InstanceOrNull();
    if (!Qwest || !events || !events->TaskSelectionAvailable() || !Running(*events, Qwest)) return;
    events->MarkedQwest = Qwest;
    DirectionArrow::Refresh();
    ReviewListOf(*this);
}

void QwestUIRecord::CancelQwest() {
    GameEventManager* events = GameEventManager::InstanceOrNull();
    if (!Qwest || !events) return;
    game::Qwest* mission = Qwest;
    // Failing the mission can reach back to this record, so the mission is kept in a local and the
    // record is checked before it is used again.
    const engine::Ref<QwestUIRecord> self(this);
    if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull(); timer && timer->currentQwest == mission)
        timer->EndCountdown();
    events->QwestFailed(mission);
    if (!self) return;
    // The list shows what runs now.
    if (auto* list = GetComponentInParent<QwestPanelManager>()) list->ReloadRecords();
}

void QwestPanelManager::OnPanelOpen() {
    if (!GameEventManager::InstanceOrNull()) return;
    ReloadRecords();
}

void QwestPanelManager::ReloadRecords() {
    GameEventManager* events = GameEventManager::InstanceOrNull();
    for (const auto& ref : Records)
        if (QwestUIRecord* record = ref.Get()) {
            record->Owner().SetActive(false);
            record->Qwest = nullptr;
        }
    if (!events) return;
    // A copy, so the loop and the test for an empty list below work on the same missions even if
    // showing a record changes the running ones.
    const std::vector<Qwest*> running = events->ActiveQwests;
    size_t shown = 0;
    for (Qwest* qwest : running) {
        // With four records, three missions take records 1 to 3; a fourth would need slot 4, finds
        // none and is only logged.
        const size_t slot = shown + 1;
        QwestUIRecord* record = slot < Records.size() ? Records[slot].Get() : nullptr;
        if (!record) {
            engine::Log::Warning("QwestPanelManager: no record left for the running mission \"" + (qwest ? qwest->Name : "") +
                                 "\"; it is not listed");
            continue;
        }
        ++shown;
        record->Owner().SetActive(true);
        record->Qwest = qwest;
        if (auto* text = record->GetComponentInChildren<engine::Text>(true)) text->SetText(qwest ? qwest->GetQwestStatus() : "");
    }
    if (!Records.empty())
        if (QwestUIRecord* none = Records.front().Get()) none->Owner().SetActive(running.empty());
    ReviewRecords();
}

void QwestPanelManager::ReviewRecords() {
    const GameEventManager* events = GameEventManager::InstanceOrNull();
    const Qwest* marked = events ? events->MarkedQwest : nullptr;
    for (const auto& ref : Records) {
        QwestUIRecord* record = ref.Get();
        // Skipping records without a mission also keeps an empty one from matching when no mission
        // is marked, as both pointers would be null.
        if (!record || !record->Qwest) continue;
        if (auto* background = record->GetComponent<engine::Image>())
            background->SetSprite(record->Qwest == marked ? markSprite : defaultSprite);
    }
}

}  // namespace game
