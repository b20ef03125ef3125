#pragma once
// A health or stamina pack lying in the city: the hero's pick-up sensor walking into it offers
// to fill his health (or stamina) for a rewarded video, with play paused; walking out of it
// again withdraws the offer it made.

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {
class Collider;
}

namespace game {

class HealtPack_Env : public engine::Component {
public:
    enum class PickUp : int32_t { Health = 0, Stamina = 1 };
    PickUp pickUp = PickUp::Health;
    bool IsDebug = false;

    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("pickUp", &HealtPack_Env::pickUp);
        v.Field("IsDebug", &HealtPack_Env::IsDebug);
    }
};

inline constexpr engine::EnumEntry<HealtPack_Env::PickUp> kHealtPackPickUpNames[] = {
    {HealtPack_Env::PickUp::Health, "Health"},
    {HealtPack_Env::PickUp::Stamina, "Stamina"},
};
constexpr std::span<const engine::EnumEntry<HealtPack_Env::PickUp>> EnumMembers(HealtPack_Env::PickUp) {
    return kHealtPackPickUpNames;
}

}  // namespace game
