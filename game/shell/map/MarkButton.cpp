/*
 * Forwards a click to the bound mark's virtual handler, so the kind of mark decides the reaction;
 * with no mark, nothing happens.
 */
#include "game/shell/map/MarkButton.h"

#include "engine/core/ComponentType.h"
#include "game/shell/map/MarkForMiniMap.h"

ENGINE_REGISTER_COMPONENT(game::MarkButton, "MarkButton");

namespace game {

void MarkButton::OnMarkClick() {
    if (MarkForMiniMap* owner = mark.Get()) owner->MarckOnClick();
}

}  // namespace game
