/*
 * Queues tutorial hints and shows them one at a time. SetUpTrainings fills the queue and watches
 * controls, and TrackedObjectActivated queues the hint of a watched control. OnFrame starts the
 * front hint once the gap has passed, StartTraining puts it up, and TrainingEnd records its name
 * and takes it down through HideCurrent. These steps share the queue, currentTraining, showing_
 * and lastTrainingEndTime, and back buttons stay switched off from StartTraining until
 * HideCurrent.
 */
#include "game/missions/TrainingManager.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/input/panels/PanelButtons.h"
#include "game/missions/training/TrainingBase.h"
#include "game/missions/training/TrainingObjectTracker.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/GameplayUtils.h"

ENGINE_REGISTER_COMPONENT(game::TrainingManager, "TrainingManager");

namespace game {

void TrainingManager::ClearCompletedTrainingsInfo() { BaseProfile::ClearArray<std::string>(CompletedTrainingsKey); }

// Both ends of the gap between hints are read from this clock, so a changed time scale does not
// stretch or shorten it.
double TrainingManager::Now() { return engine::Time::UnscaledTime(); }

void TrainingManager::OnCreate() {
    instance.Reset(this);
    const engine::RectLayout* first = Pointers.empty() ? nullptr : Pointers.front().Live();
    // Looked up once, from the first frame only. If that frame has no Image, PointAt still places
    // the frames but copies no picture.
    pointerImage.Reset(first ? first->Owner().GetComponent<engine::Image>() : nullptr);
    trainingSkipped = BaseProfile::SkipTraining();
    // The store is the record: after a new game cleared it, no name of the last one lingers.
    completedTrainings = BaseProfile::ResolveArray<std::string>(CompletedTrainingsKey).value_or(std::vector<std::string>{});
}

void TrainingManager::OnStart() {
    if (TimeToStartTrainings <= 0.f) SetUpTrainings();
    else Invoke("SetUpTrainings", TimeToStartTrainings, [this] { SetUpTrainings(); });
}

void TrainingManager::SetUpTrainings() {
    // Copies: watching a control runs its tracker, which may change these lists.
    const auto starts = StartTrainings;
    for (const auto& ref : starts) {
        TrainingBase* training = ref.Live();
        if (!training) continue;
        AddTrainingInQueue(*training);
        // Watched as well as queued: StartTraining drops a hint whose control is inactive, and the
        // control coming on later queues it again.
        InitOffSceneTraining(*training);
    }
    const auto onActive = OnActiveTrainings;
    for (const auto& ref : onActive)
        if (TrainingBase* training = ref.Live()) InitOffSceneTraining(*training);
}

void TrainingManager::InitOffSceneTraining(TrainingBase& training) {
    if (engine::SceneObject* element = training.ObjectForActive.Live()) WatchedAtObject(*element, training);
}

void TrainingManager::WatchedAtObject(engine::SceneObject& obj, TrainingBase& training) {
    // The first hint to watch a control keeps it; a later hint for the same control is ignored.
    for (const auto& [element, hint] : trackedObjects)
        if (element.Live() == &obj) return;
    // The pair is added before the tracker, so a tracker that reports at once already finds its
    // control in the list.
    trackedObjects.emplace_back(&obj, &training);
    if (!obj.GetComponent<TrainingObjectTracker>()) obj.AddComponent<TrainingObjectTracker>();
}

void TrainingManager::AddTrainingInQueue(TrainingBase& training) {
    if (std::find(trainingsQueue.begin(), trainingsQueue.end(), &training) == trainingsQueue.end())
        trainingsQueue.emplace_back(&training);
}

void TrainingManager::TrackedObjectActivated(TrainingObjectTracker& tracker) {
    if (trainingSkipped) return;
    for (const auto& [element, hint] : trackedObjects) {
        if (element.Live() != &tracker.Owner()) continue;
        // Restarts the gap: with TimeBetweenTrainings at 2, a control that comes on at second 10
        // holds the next hint back until second 12.
        lastTrainingEndTime = Now();
        // Finished hints are queued too; StartTraining sorts them out by name.
        if (TrainingBase* training = hint.Live()) AddTrainingInQueue(*training);
        return;
    }
}

void TrainingManager::TrackedObjectDestroyed(TrainingObjectTracker& tracker) {
    for (auto it = trackedObjects.begin(); it != trackedObjects.end(); ++it) {
        if (it->first.Live() != &tracker.Owner()) continue;
        // Copied first, because the erase destroys the pair that holds it.
        const engine::Ref<TrainingBase> hint = it->second;
        trackedObjects.erase(it);
        std::erase(trainingsQueue, hint);
        return;
    }
}

void TrainingManager::OnFrame() {
    if (showing_ && !currentTraining.Live()) HideCurrent();  // the hint went away while showing
    // Dropping dead references here is what lets the last line of this method dereference the
    // front of the queue without a check.
    std::erase_if(trainingsQueue, [](const engine::Ref<TrainingBase>& t) { return !t.Live(); });
    if (trainingSkipped || trainingsQueue.empty() || currentTraining.Live()) return;
    if (Now() - lastTrainingEndTime < TimeBetweenTrainings) return;
    StartTraining(*trainingsQueue.front().Live());
}

void TrainingManager::StartTraining(TrainingBase& training) {
    engine::SceneObject* element = training.ObjectForActive.Live();
    // Finished is judged by TrainingName, so two hints with the same name count as one.
    const bool finished = std::find(completedTrainings.begin(), completedTrainings.end(), training.TrainingName) !=
                          completedTrainings.end();
    if (!element || !element->ActiveInHierarchy() || finished) {
        // Dropped, not left waiting: OnFrame only ever tries the front, so a hint that cannot show
        // would block those behind it.
        std::erase(trainingsQueue, engine::Ref<TrainingBase>(&training));
        return;
    }
    // Set before any object is switched on, because TrainingEnd does nothing while there is no
    // current hint. The hint also keeps its place in the queue until TrainingEnd erases it.
    currentTraining.Reset(&training);
    showing_ = true;
    if (engine::SceneObject* panel = TrainingPanel.Live()) panel->SetActive(true);
    training.Owner().SetActive(true);
    if (engine::Text* text = MessageText.Live()) text->SetText(training.ObjectDescription);
    if (engine::Text* text = ToContinueMessageText.Live()) text->SetText(training.GetContinueMessage());
    PointAt(*element, training.AdditionalPointerScalling);
    BackButton::BackButtonsActive = false;
    training.StartTraining();
}

void TrainingManager::PointAt(engine::SceneObject& element, float scaling) {
    engine::RectLayout* from = element.GetComponent<engine::RectLayout>();
    engine::RectLayout* helper = EmptyHelper.Live();
    // Without either rectangle the hint still shows its text, but no frame is moved or switched
    // on.
    if (!from || !helper) return;
    engine::Transform* parent = element.GetTransform().Parent();
    // The helper and the frames get the control's own parent, so the anchors and positions copied
    // below are measured from the same rectangle as the control's.
    helper->GetTransform().SetParent(parent, false);
    helper->GetTransform().SetLocalScale(glm::vec3(1.f));
    helper->SetAnchors(from->AnchorMin(), from->AnchorMax());
    helper->SetAnchoredPosition(from->AnchoredPosition());
    helper->SetSizeDelta(from->SizeDelta());
    helper->SetPivot(from->Pivot());
    // The frames keep the control's anchors, so its size grows by its own share.
    const engine::Vec2 grow = from->Size() * scaling;
    const auto frames = Pointers;
    for (const auto& ref : frames) {
        engine::RectLayout* frame = ref.Live();
        if (!frame) continue;
        frame->GetTransform().SetParent(parent, false);
        frame->SetAnchors(helper->AnchorMin(), helper->AnchorMax());
        frame->SetAnchoredPosition(helper->AnchoredPosition());
        frame->SetPivot(helper->Pivot());
        // With both anchors at one point, a control of 200 by 50 and a scaling of 0.1 give a grow
        // of 20 by 5, so the frame becomes 220 by 55.
        frame->SetSizeDelta(helper->SizeDelta() + grow);
        frame->Owner().SetActive(true);
    }
    engine::Image* image = pointerImage.Live();
    if (!image) return;
    if (const engine::Image* picture = element.GetComponent<engine::Image>()) {
        image->SetSprite(picture->GetSprite());
        image->PreserveAspect = picture->PreserveAspect;
        image->Type = picture->Type;
    } else {
        // Clears the picture, so that the one from an earlier hint does not linger on a control
        // without an Image.
        image->SetSprite(engine::SpritePtr{});
        image->PreserveAspect = true;
        image->Type = engine::ImageType::Simple;
    }
}

void TrainingManager::PutPointersAway() {
    engine::SceneObject* panel = TrainingPanel.Live();
    // With no panel there is no home: the frames are hidden but stay beside the control.
    engine::Transform* home = panel ? &panel->GetTransform() : nullptr;
    const auto frames = Pointers;
    for (const auto& ref : frames) {
        engine::RectLayout* frame = ref.Live();
        if (!frame) continue;
        frame->Owner().SetActive(false);
        // PointAt moved the frames beside the control; back under the panel they no longer depend
        // on that control's parent.
        if (home) frame->GetTransform().SetParent(home, false);
    }
    if (engine::RectLayout* helper = EmptyHelper.Live(); helper && home) helper->GetTransform().SetParent(home, false);
}

void TrainingManager::TrainingEnd() {
    TrainingBase* training = currentTraining.Live();
    if (!training) return;
    // Stored once: a hint ended twice (or shown again after the toggle) adds no second copy.
    if (std::find(completedTrainings.begin(), completedTrainings.end(), training->TrainingName) ==
        completedTrainings.end()) {
        BaseProfile::StoreLastElementOfArray(training->TrainingName, CompletedTrainingsKey);
        completedTrainings.push_back(training->TrainingName);
    }
    // Must come before HideCurrent, which resets the reference used here to find the entry.
    std::erase(trainingsQueue, currentTraining);
    training->Owner().SetActive(false);
    HideCurrent();
}

// Takes the hint down without recording its name, so a hint that vanished while showing is not
// counted as finished. TrainingEnd does the recording before it calls this.
void TrainingManager::HideCurrent() {
    currentTraining.Reset();
    showing_ = false;
    if (engine::SceneObject* panel = TrainingPanel.Live()) panel->SetActive(false);
    PutPointersAway();
    lastTrainingEndTime = Now();
    BackButton::BackButtonsActive = true;
}

void TrainingManager::CompleteThisTraining() {
    if (TrainingBase* training = currentTraining.Live()) training->EndTraining();
}

void TrainingManager::SkipTraining() {
    // Set before the current hint is ended, so a control that comes on meanwhile queues nothing.
    trainingSkipped = true;
    BaseProfile::SetSkipTraining(true);
    CompleteThisTraining();
    trainingsQueue.clear();
    // Comes last, so listeners find the flag set and the queue empty.
    SkipTrainingEvent.Invoke();
}

void TrainingManager::ClickOnBlockerPanel() {
    if (TrainingBase* training = currentTraining.Live()) training->ClickOnPanel();
}

void TrainingManager::OnDestroy() {
    // The flag is static and outlives this manager; without this, leaving in the middle of a hint
    // would keep the back buttons off.
    if (showing_) BackButton::BackButtonsActive = true;
}

}  // namespace game
