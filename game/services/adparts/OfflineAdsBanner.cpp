#include "game/services/adparts/OfflineAdsBanner.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(game::OfflineAdsBanner, "OfflineAdsBanner");

namespace game {

void OfflineAdsBanner::SetOrientation(engine::ScreenOrientation orientation) {
    engine::Image* image = Owner().GetComponent<engine::Image>();
    if (!image) return;
    if (orientation == engine::ScreenOrientation::LandscapeLeft)
        image->SetSprite(Land);
    else if (orientation == engine::ScreenOrientation::Portrait)
        image->SetSprite(Port);
}

}  // namespace game
