#include "game/player/factions/WantedLevel.h"

#include "game/player/factions/PlayerRelations.h"

namespace game::WantedLevel {

float Progress(float policeStanding) {
    // Written so that NaN reads as no wanted level.
    if (!(policeStanding < 0.f)) return 0.f;
    const float below = -policeStanding;
    return below < MaxProgress ? below : MaxProgress;
}

int32_t Stars(float policeStanding) {
    return int32_t(Progress(policeStanding) / float(PlayerRelations::OneStarWeight));
}

}  // namespace game::WantedLevel
