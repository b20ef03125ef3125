#pragma once
// One step of a cutscene: a fade, a walk, a camera hold. A cutscene manager starts the steps of
// a frame together; a step that finishes on its own ends itself with the check, which lets
// the manager move on once the frame's steps are done (or its main action is).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace game {

class CutsceneManager;

class Cutscene : public engine::Component {
public:
    std::string Name;
    // The frame may end when this step ends (see CutsceneManager::Frame::EndMainAction).
    bool IsMainAction = false;

    bool IsPlaying = false;
    engine::Ref<CutsceneManager> mainManager;

    // --- the step's operations, in this order of slots
    virtual void Init(CutsceneManager* manager);
    virtual void StartScene();
    // Stops the step; with `isCheck` the manager looks whether its frame is done.
    virtual void EndScene(bool isCheck);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Name", &Cutscene::Name);
        v.Field("IsMainAction", &Cutscene::IsMainAction);
    }
};

}  // namespace game
