// The mission operations of the game-event manager: start, fail, cancel, resolve, the start
// triggers and map marks, and taking the scene's missions.

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/QwestProfile.h"
#include "game/missions/interface/DirectionArrow.h"
#include "game/missions/interface/QwestStart.h"
#include "game/missions/interface/QwestTimerManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/BackgroundMusic.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/shell/InGameLogManager.h"
#include "game/shell/map/MarkForMiniMap.h"

namespace game {

namespace {

bool Holds(const std::vector<Qwest*>& list, const Qwest* qwest) {
    return std::find(list.begin(), list.end(), qwest) != list.end();
}

void Erase(std::vector<Qwest*>& list, const Qwest* qwest) { std::erase(list, qwest); }

void Log(MessageType kind, const std::string& text) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog()) log->RegisterNewMessage(kind, text);
}

void StopTimeQuestMusic() {
    if (BackgroundMusic* music = BackgroundMusic::instance()) music->StopTimeQuestClip();
}

// A pooled start trigger forgets its mission.
void ClearStart(engine::SceneObject& object) {
    if (auto* start = object.GetComponent<QwestStart>()) start->qwest = nullptr;
}

}  // namespace

// Falls back to the world origin when there is no player manager or no hero.
glm::vec3 GameEventManager::PlayerPosition() {
    PlayerManager* players = PlayerManager::Instance();
    const Human* hero = players ? players->Hero() : nullptr;
    return hero ? hero->GetTransform().Position() : glm::vec3(0.f);
}

// Compares names exactly and gives null when none matches. ReadList lets a name in once per file,
// so for missions from a file the first match is the sole one.
Qwest* GameEventManager::FindQwest(const std::string& name) const {
    for (Qwest* qwest : allQwests)
        if (qwest->Name == name) return qwest;
    return nullptr;
}

// Moves a mission from available to running. Nothing happens while a timed mission runs, or when
// the mission is not in the available list, so a second call for a running one is harmless.
void GameEventManager::StartQwest(Qwest* qwest) {
    if (CurrentTimeQwest || !qwest || !Holds(availableQwests, qwest)) return;
    ActiveQwests.push_back(qwest);
    Erase(availableQwests, qwest);
    // However it was started, its start trigger leaves the world.
    for (QwestStart* start : GetComponentsInChildren<QwestStart>(false))
        if (start->qwest == qwest) {
            // Cleared here as well as by the pool's return event, because without a pool, or when
            // the pool does not take the object, the trigger is merely switched off.
            start->qwest = nullptr;
            PoolManager* pool = PoolManager::InstanceOrNull();
            if (!pool || !pool->ReturnToPool(&start->Owner())) start->Owner().SetActive(false);
        }
    // Init can lead to code that removes this manager. The Ref is therefore tested first, before
    // ActiveQwests or any other member is touched.
    const engine::Ref<GameEventManager> self(this);
    qwest->Init();
    if (!self || !Holds(ActiveQwests, qwest)) return;  // it may have ended at once
    MarkedQwest = qwest;
    ToggleQwestMark(qwest, false);
    // A TimerValue of 0 means no time limit. While CurrentTimeQwest is set, StartQwest refuses
    // other missions and QwestResolved ignores them, so each way of ending the mission has to
    // clear it.
    if (qwest->TimerValue > 0.f) {
        CurrentTimeQwest = qwest;
        MarkedQwest = qwest;
        if (BackgroundMusic* music = BackgroundMusic::instance()) music->PlayTimeQuestClip();
    }
    RefreshQwestArrow();
}

// Goes over a copy, because HeroSwitched may change the running list. Each mission is looked up
// again in the live list before use: if the call for A ends B, B is skipped.
void GameEventManager::RefreshQwestArrow() {
    const std::vector<Qwest*> running = ActiveQwests;
    const engine::Ref<GameEventManager> self(this);
    for (Qwest* qwest : running) {
        if (!self) return;
        if (std::find(ActiveQwests.begin(), ActiveQwests.end(), qwest) == ActiveQwests.end()) continue;
        if (BaseTask* task = qwest->GetCurrentTask()) task->HeroSwitched();
    }
    DirectionArrow::Refresh();
}

// Erasing comes first, so the mark cannot fall back to the mission being stopped. It passes to the
// front of the list, the one running longest.
void GameEventManager::StopRunning(Qwest* qwest) {
    Erase(ActiveQwests, qwest);
    if (MarkedQwest == qwest) MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
}

// Ends a running mission and offers it again. MakeAvailable ignores missions that are still
// running, so it depends on StopRunning having come first.
void GameEventManager::QwestFailed(Qwest* qwest) {
    if (!qwest || !Holds(ActiveQwests, qwest)) return;
    const engine::Ref<GameEventManager> self(this);
    // Out of the running ones first, so that nothing the step's end does can fail it twice.
    StopRunning(qwest);
    if (BaseTask* task = qwest->currentTask) task->Finished();
    if (!self) return;
    Log(MessageType::QuestFailed, qwest->QwestTitle);
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(PlayerPosition(), "QwestFailed");
    if (CurrentTimeQwest == qwest) {
        CurrentTimeQwest = nullptr;
        StopTimeQuestMusic();
    }
    // Whatever failed it, its countdown stops with it.
    if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) timer->QwestCanceled(qwest);
    MakeAvailable(qwest);
}

// Follows the same path as QwestFailed, but the step gets Cancel instead of Finished, and there is
// a different message and no sound.
void GameEventManager::QwestCancel(Qwest* qwest) {
    if (!qwest || !Holds(ActiveQwests, qwest)) return;
    const engine::Ref<GameEventManager> self(this);
    StopRunning(qwest);
    if (BaseTask* task = qwest->currentTask) task->Cancel();
    if (!self) return;
    Log(MessageType::QuestItem, qwest->QwestTitle + " canceled");
    if (CurrentTimeQwest == qwest) {
        CurrentTimeQwest = nullptr;
        StopTimeQuestMusic();
    }
    if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) timer->QwestCanceled(qwest);
    MakeAvailable(qwest);
}

// Retires a running mission and opens what follows it. While a timed mission runs, a call for
// another one returns early and leaves that one running.
void GameEventManager::QwestResolved(Qwest* qwest) {
    if (!qwest) return;
    if (CurrentTimeQwest && CurrentTimeQwest != qwest) return;
    if (CurrentTimeQwest == qwest) {
        CurrentTimeQwest = nullptr;
        StopTimeQuestMusic();
    }
    // One that is not running has nothing to retire (a second resolve records nothing again).
    if (!Holds(ActiveQwests, qwest)) return;
    nextQuests.clear();
    Erase(ActiveQwests, qwest);
    // A repeatable mission follows itself: it is offered again, is not recorded as done and does
    // not open its children.
    if (qwest->RepeatableQuest) {
        nextQuests.push_back(qwest);
    } else {
        std::map<std::string, bool> status = QwestProfile::QwestStatus();
        if (!status.contains(qwest->Name)) {
            // LoadQwests looks up this name on the next load to skip the mission and open its
            // children instead.
            status[qwest->Name] = true;
            QwestProfile::SetQwestStatus(status);
        }
        nextQuests.insert(nextQuests.end(), qwest->QwestTree.begin(), qwest->QwestTree.end());
    }
    if (MarkedQwest == qwest) MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
    // What it unlocked can be started.
    const std::vector<Qwest*> unlocked = nextQuests;
    // The loop uses a copy of nextQuests, since placing a trigger can run other code that changes
    // the member or removes this manager.
    const engine::Ref<GameEventManager> self(this);
    for (Qwest* next : unlocked) {
        if (!self) return;
        MakeAvailable(next);
    }
}

// The checks keep a mission from being listed twice or getting a second trigger. It stays listed
// even if no trigger could be placed, so StartQwest can still start it.
void GameEventManager::MakeAvailable(Qwest* qwest) {
    if (!qwest || Holds(availableQwests, qwest) || Holds(ActiveQwests, qwest)) return;
    availableQwests.push_back(qwest);
    GenerateQwestStartPoint(qwest);
}

// MMMarkId is a child index in the marks list, with -1 for no mark. The object found is remembered
// in the mission, so later calls skip the search. With four children, 0 to 3 are found and 4
// changes nothing.
void GameEventManager::ToggleQwestMark(Qwest* qwest, bool toggle) {
    if (!qwest || qwest->MMMarkId == -1) return;
    engine::SceneObject* mark = qwest->MarkForMiniMap.Get();
    if (!mark) {
        engine::SceneObject* list = MapMarksListTransform.Get();
        engine::Transform* child =
            list && qwest->MMMarkId >= 0 && qwest->MMMarkId < list->GetTransform().ChildCount()
                ? list->GetTransform().Child(qwest->MMMarkId)
                : nullptr;
        if (!child) return;
        mark = &child->Owner();
        qwest->MarkForMiniMap.Reset(mark);
    }
    MarkForMiniMap* icon = mark->GetComponent<MarkForMiniMap>();
    if (toggle) {
        mark->GetTransform().SetPosition(qwest->StartPosition);
        mark->SetActive(true);
        if (icon) icon->ShowIcon();
    } else {
        if (icon) icon->HideIcon();
        mark->SetActive(false);
    }
}

void GameEventManager::GenerateQwestStartPoint(Qwest* qwest) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = QwestStartPrefab.Get();
    if (!qwest || !pool || !prefab) {
        if (qwest) engine::Log::Warning("GameEventManager: no start trigger for the mission \"" + qwest->Name + "\"");
        return;
    }
    const engine::Ref<GameEventManager> self(this);
    engine::SceneObject* placed = pool->GetFromPool(prefab, qwest->StartPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!self) return;
    auto* start = placed ? placed->GetComponent<QwestStart>() : nullptr;
    if (!start) return;
    // Without this hook a trigger taken from the pool again could still point to its previous
    // mission.
    pool->AddBeforeReturnEvent(placed, PoolEventProcessor::PoolEvent(&ClearStart));
    start->qwest = qwest;
    start->manager.Reset(this);
    // StartQwest finds the triggers among this manager's children, so the parent must be set here.
    placed->GetTransform().SetParent(&GetTransform(), true);
    placed->GetTransform().SetPosition(qwest->StartPosition);
    // The extra 1 keeps the trigger at normal size for a radius of 0; a radius of 1 doubles it.
    placed->GetTransform().SetLocalScale(glm::vec3(qwest->AdditionalStartPointRadius + 1.f));
    ToggleQwestMark(qwest, true);
}

// Replaces all missions. The lists hold plain pointers into ownedQwests, so they are emptied
// before the assignment destroys the old missions. The roots must point into the missions passed
// along with them.
void GameEventManager::LoadQwests(std::vector<std::unique_ptr<Qwest>> missions, const std::vector<Qwest*>& roots) {
    ActiveQwests.clear();
    availableQwests.clear();
    nextQuests.clear();
    allQwests.clear();
    MarkedQwest = CurrentTimeQwest = nullptr;
    ownedQwests = std::move(missions);
    for (const auto& qwest : ownedQwests) allQwests.push_back(qwest.get());
    // A mission is open unless it is done (and not repeatable); a done one opens its children.
    const std::map<std::string, bool> status = QwestProfile::QwestStatus();
    std::vector<Qwest*> open;
    // A stack filled in reverse, so that popping from the back gives file order. With roots A and
    // B, where A is done and has children C and D, the open missions come out as C, D, B.
    std::vector<Qwest*> walk(roots.rbegin(), roots.rend());
    while (!walk.empty()) {
        Qwest* qwest = walk.back();
        walk.pop_back();
        const auto done = status.find(qwest->Name);
        if (qwest->RepeatableQuest || done == status.end() || !done->second) {
            open.push_back(qwest);
            continue;
        }
        walk.insert(walk.end(), qwest->QwestTree.rbegin(), qwest->QwestTree.rend());
    }
    const engine::Ref<GameEventManager> self(this);
    for (Qwest* qwest : open) {
        if (!self) return;
        MakeAvailable(qwest);
    }
}

}  // namespace game
