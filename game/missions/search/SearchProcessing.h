#pragma once
// The scene component a mission step's search runs on: started once, it runs its search at
// once and then every 0.3 s of game time, counted in physics steps; destroyed, it takes its
// marks off the screen. A step makes one object ("SearchProcessing_" + its kind) with one of
// these per kind of target, and destroys the object when it is done.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/missions/search/SearchProcess.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

class SearchProcessing : public engine::Component {
public:
    static constexpr float UpdatePeriod = 0.3f;

    std::unique_ptr<ISeachProcess> process;
    std::optional<SlowUpdateProc> updateProcess;
    bool isInit = false;

    // Starts the search: its marks are made and the timer set going.
    void Init();
    // A new object named "SearchProcessing_" + `kind`, for a step's searches.
    static engine::SceneObject& CreateSearchObject(engine::World& world, const std::string& kind);
    // Adds a started search over the in-use pooled T meeting `condition`, with `count` marks of
    // kind `markType`, to `searchObject`.
    template <class T>
    static SearchProcessing& Start(engine::SceneObject& searchObject, int32_t count, const std::string& markType,
                                   std::function<bool(T*)> condition = [](T*) { return true; }) {
        auto search = std::make_unique<SearchProcess<T>>(std::move(condition));
        search->countMarks = count;
        search->markType = markType;
        SearchProcessing& processing = *searchObject.AddComponent<SearchProcessing>();
        processing.process = std::move(search);
        processing.Init();
        return processing;
    }

    void OnPhysicsStep() override;
    void OnDestroy() override;
};

}  // namespace game
