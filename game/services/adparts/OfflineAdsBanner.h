#pragma once
// A house-ad banner shown without an ad network: an image whose picture follows the way the
// screen is held, one picture for landscape and one for portrait.

#include "engine/core/Component.h"
#include "engine/core/ScreenOrientation.h"
#include "engine/render/Sprite.h"

namespace game {

class OfflineAdsBanner : public engine::Component {
public:
    engine::SpritePtr Land;
    engine::SpritePtr Port;

    // Landscape-left takes Land, portrait Port; other ways up change nothing.
    void SetOrientation(engine::ScreenOrientation orientation);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Land", &OfflineAdsBanner::Land);
        v.Field("Port", &OfflineAdsBanner::Port);
    }
};

}  // namespace game
