/*
 * Finds the text or image of a completion line that a reward is written into. A widget named by
 * the line's own component wins; a missing component or an empty reference leads to the search
 * under the line. The result can be null, so callers check it.
 */
#include "game/missions/interface/QwestCompleteLineContent.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(game::QwestCompleteLineContent, "QwestCompleteLineContent");

namespace game {

engine::Text* QwestCompleteLineContent::TextOf(engine::SceneObject& line) {
    const auto* content = line.GetComponent<QwestCompleteLineContent>();
    if (engine::Text* named = content ? content->TextSample.Get() : nullptr) return named;
    return line.GetComponentInChildren<engine::Text>(true);
}

engine::Image* QwestCompleteLineContent::ImageOf(engine::SceneObject& line) {
    const auto* content = line.GetComponent<QwestCompleteLineContent>();
    if (engine::Image* named = content ? content->ImageSample.Get() : nullptr) return named;
    return line.GetComponentInChildren<engine::Image>(true);
}

}  // namespace game
