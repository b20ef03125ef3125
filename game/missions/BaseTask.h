#pragma once
// One step of a mission. The bus hands each event to the current step of every running
// mission; step kinds override the handlers they care about, the base ones do nothing. A step
// starts when it becomes current (TaskStart) and finishes when the mission moves on from it
// (Finished); its dialogs play then.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/missions/EventListener.h"

namespace game {

class GameItem;
class Qwest;

class BaseTask : public EventListener {
public:
    // A dialog text plays only when it is longer than this.
    static constexpr size_t MinCharDialogLength = 2;

    // The status text.
    std::string TaskText;
    // Links to other steps of the same mission (owned by it), or none.
    BaseTask* NextTask = nullptr;
    BaseTask* PrevTask = nullptr;
    // Seconds added to a running countdown when this step starts.
    float AdditionalTimer = 0.f;
    // Dialogs played when the step starts and when it ends.
    std::string DialogData;
    std::string EndDialogData;
    // What the direction arrow points at while this step runs; set by the step kinds.
    engine::Ref<engine::SceneObject> Target;
    // The owning mission.
    Qwest* CurrentQwest = nullptr;

    virtual void TaskStart() { StartDialog(DialogData); }
    virtual void Init(Qwest* qwest) { CurrentQwest = qwest; }
    virtual void Cancel() { Target.Reset(); }
    virtual void Finished() {
        StartDialog(EndDialogData);
        Target.Reset();
    }
    // A store purchase; heard by mission steps only, never by achievements.
    virtual void BuyItemEvent(GameItem* item) { (void)item; }
    // The hero was switched to another model or back, or reset: a step waiting for him may
    // begin now.
    virtual void HeroSwitched() {}
    virtual std::string TaskStatus() const { return TaskText; }
    virtual engine::SceneObject* TaskTarget() const { return Target.Get(); }

    // Hands a dialog text longer than MinCharDialogLength to the dialog panel.
    static void StartDialog(const std::string& dialog);
    // The kind's name, as step files write it.
    virtual const char* KindName() const { return "BaseTask"; }

protected:
    // Moves the owning mission on to `task` (none completes it).
    void MoveTo(BaseTask* task);
    // On to the next step (completing the mission after the last).
    void GoForward() { MoveTo(NextTask); }
    // Back to the previous step; a step with none to go back to fails its mission, which can
    // then be started again (going back must never complete a mission and pay it).
    void GoBack();
};

}  // namespace game
