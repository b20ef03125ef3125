/*
 * Hangs this object under the combo manager's transform once, at start; without a manager it stays
 * where the scene placed it.
 */
#include "game/combat/combos/CombosPlaceholder.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "game/combat/combos/ComboManager.h"

ENGINE_REGISTER_COMPONENT(game::CombosPlaceholder, "CombosPlaceholder");

namespace game {

void CombosPlaceholder::OnStart() {
    if (ComboManager* manager = ComboManager::Instance()) GetTransform().SetParent(&manager->GetTransform());
}

}  // namespace game
