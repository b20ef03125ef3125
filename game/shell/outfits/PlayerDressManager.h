#pragma once
// Dresses a character model in the stored outfit whenever it is shown: of each of its seven
// lists only the item at the part's stored index is shown.

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "game/shell/Outfit.h"

namespace game {

class PlayerDressManager : public engine::Component {
public:
    Outfit::Parts shirts;
    Outfit::Parts cap;
    Outfit::Parts shorts;
    Outfit::Parts glasses;
    Outfit::Parts mask;
    Outfit::Parts hair;
    Outfit::Parts bags;

    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("shirts", &PlayerDressManager::shirts);
        v.Field("cap", &PlayerDressManager::cap);
        v.Field("shorts", &PlayerDressManager::shorts);
        v.Field("glasses", &PlayerDressManager::glasses);
        v.Field("mask", &PlayerDressManager::mask);
        v.Field("hair", &PlayerDressManager::hair);
        v.Field("bags", &PlayerDressManager::bags);
    }
};

}  // namespace game
