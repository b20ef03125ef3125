#pragma once
// The store's in-app offers as its dialogs show them: the picture of the free gems.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

// The store's in-app offers: the picture of the free gems.
class InappsManager : public engine::Component {
public:
    engine::SpritePtr FreeGemsIcon;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FreeGemsIcon", &InappsManager::FreeGemsIcon);
    }
};

}  // namespace game
