#include "citygen/interface/CityCutscenes.h"

#include <string>

#include "citygen/scene/SceneParts.h"

namespace citygen {

Json* InterfaceCanvas(Json& objects) {
    const auto named = [](Json& list, const std::string& name) -> Json* {
        for (Json& o : list)
            if (o.value("name", "") == name) return &o;
        return nullptr;
    };
    Json* ui = named(objects, "UI");
    return ui ? named((*ui)["children"], "Canvas") : nullptr;
}

void AddCutscenePanel(Json& objects) {
    if (Json* canvas = InterfaceCanvas(objects))
        // The picture lets taps through to the panels that open over a cutscene (the revive offer).
        (*canvas)["children"].push_back(ScreenPanel(
            "Cutscene", Json::array({Component("UI.Image", {{"Color", Json::array({0, 0, 0, 0})}, {"CatchesPointers", false}})}), Json::array()));
    // Kept switched off: the pool makes the copies the camera holds use.
    Json camera = {{"name", "Cutscene Camera"},
                   {"active", false},
                   {"components", Json::array({Component("EmptyConfig"), Component("EmptyCameraMode")})}};
    objects.push_back({{"name", "Cutscenes"},
                       {"components", Json::array({Component("CutscenePanel", {{"CutsceneAnimator", "UI/Canvas/Cutscene"},
                                                                               {"mainAnimator", "UI/Canvas/Game"},
                                                                               {"MenuManager", "UI/Canvas"}})})},
                       {"children", Json::array({camera})}});
}

}  // namespace citygen
