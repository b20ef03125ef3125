#pragma once
// Tutorial hints for the on-screen controls. Hints are queued when their control first comes on
// and shown one at a time on a dimmed panel with their description and a continue line. A hint
// is shown once: its name joins the stored array "CompletedTrainingsArray" when it ends, so it
// stays finished after a restart. Hints are spaced by `TimeBetweenTrainings` seconds of real
// (unpaused) time after the last one ended or the last control came on. While a hint shows,
// the pointer frames stand around its control, the first one taking the control's picture.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace game {

class TrainingBase;
class TrainingObjectTracker;

class TrainingManager : public engine::Component {
public:
    static constexpr std::string_view CompletedTrainingsKey = "CompletedTrainingsArray";
    using SkipTrainingDelegate = std::function<void()>;
    // Told when the player skips the hints for good.
    static inline engine::Event<> SkipTrainingEvent;

    std::vector<engine::Ref<TrainingBase>> StartTrainings;
    std::vector<engine::Ref<TrainingBase>> OnActiveTrainings;
    float TimeToStartTrainings = 0.f;
    float TimeBetweenTrainings = 0.f;
    engine::Ref<engine::SceneObject> TrainingPanel;
    engine::Ref<engine::Text> MessageText;
    engine::Ref<engine::Text> ToContinueMessageText;
    // Frames drawn around the control a hint explains; the first one's image takes the
    // control's picture.
    std::vector<engine::Ref<engine::RectLayout>> Pointers;
    engine::Ref<engine::Canvas> RootCanvas;
    // A scratch rectangle that takes the control's place to lay the frames out from.
    engine::Ref<engine::RectLayout> EmptyHelper;

    std::vector<engine::Ref<TrainingBase>> trainingsQueue;
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<TrainingBase>>> trackedObjects;
    engine::Ref<TrainingBase> currentTraining;
    engine::Ref<engine::Image> pointerImage;
    double lastTrainingEndTime = 0;  // unscaled seconds
    bool trainingSkipped = false;

    static TrainingManager* Instance() { return instance.Live(); }
    static int CompleteTrainingsCount() { return int(completedTrainings.size()); }
    static const std::vector<std::string>& CompletedTrainings() { return completedTrainings; }
    // Clears the stored array of finished hints (BaseProfile::ClearArray).
    static void ClearCompletedTrainingsInfo();
    static void ClearLocalCompletedTrainingsInfo() { completedTrainings.clear(); }

    // Stops hints for good (stores the skip flag), ends the one showing and empties the queue.
    void SkipTraining();
    void CompleteThisTraining();
    void SetTrainingStatus(bool activate) { trainingSkipped = !activate; }
    // The dimmed panel's tap.
    void ClickOnBlockerPanel();
    void InitOffSceneTraining(TrainingBase& training);
    void WatchedAtObject(engine::SceneObject& obj, TrainingBase& training);
    void AddTrainingInQueue(TrainingBase& training);
    void TrackedObjectActivated(TrainingObjectTracker& tracker);
    void TrackedObjectDestroyed(TrainingObjectTracker& tracker);
    void StartTraining(TrainingBase& training);
    void TrainingEnd();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("StartTrainings", &TrainingManager::StartTrainings);
        v.Field("OnActiveTrainings", &TrainingManager::OnActiveTrainings);
        v.Field("TimeToStartTrainings", &TrainingManager::TimeToStartTrainings);
        v.Field("TimeBetweenTrainings", &TrainingManager::TimeBetweenTrainings);
        v.Field("TrainingPanel", &TrainingManager::TrainingPanel);
        v.Field("MessageText", &TrainingManager::MessageText);
        v.Field("ToContinueMessageText", &TrainingManager::ToContinueMessageText);
        v.Field("Pointers", &TrainingManager::Pointers);
        v.Field("RootCanvas", &TrainingManager::RootCanvas);
        v.Field("EmptyHelper", &TrainingManager::EmptyHelper);
        v.Method("ClickOnBlockerPanel", &TrainingManager::ClickOnBlockerPanel);
        v.Method("SkipTraining", &TrainingManager::SkipTraining);
        v.Method("CompleteThisTraining", &TrainingManager::CompleteThisTraining);
        v.Method("TrainingEnd", &TrainingManager::TrainingEnd);
    }

private:
    void SetUpTrainings();
    void HideCurrent();
    // Lays the frames out over `element`'s rectangle, grown by `scaling` of its size.
    void PointAt(engine::SceneObject& element, float scaling);
    // The frames and the scratch rectangle back under the panel, hidden.
    void PutPointersAway();
    static double Now();

    bool showing_ = false;  // a hint was put up and has not been taken down

    static inline engine::Ref<TrainingManager> instance;
    // Finished hints, for the whole run of the program.
    static inline std::vector<std::string> completedTrainings;
};

}  // namespace game
