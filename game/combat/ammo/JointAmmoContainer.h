#pragma once
// The hero's reserve of one kind of ammunition, shared by every gun of that kind he holds. It
// lives on its own child object of the ammunition store; its count is the bought-item value
// of its ammunition item in the store's records, read when it refreshes and written when it
// saves.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/progress/catalogue/GameItemAmmo.h"

namespace game {

class JointAmmoContainer : public engine::Component {
public:
    // --- fields, in declaration order
    // The ammunition item: its ID, kind and rounds per purchase are used.
    engine::Ref<game::GameItemAmmo> GameItemAmmo;
    int32_t ammoCount = 0;

    int32_t AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int32_t value) { ammoCount = value; }
    virtual int32_t GetAmmoCount() const { return ammoCount; }

    // The count from the store's records (0 when the item has none); the hero's ammunition
    // read-out is refreshed when his gun in hand draws from this container.
    void UpdateAmmo();
    // The count into the store's records (which saves them).
    void SaveAmmo();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("GameItemAmmo", &JointAmmoContainer::GameItemAmmo);
        v.Field("ammoCount", &JointAmmoContainer::ammoCount);
    }
};

}  // namespace game
