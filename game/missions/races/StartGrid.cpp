/*
 * Turns a car count into start offsets that run back along negative z, in one file or two.
 */
#include "game/missions/races/StartGrid.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::OneLineGrid, "OneLineGrid");
ENGINE_REGISTER_COMPONENT(game::TwoLinesGrid, "TwoLinesGrid");

namespace game {

std::vector<glm::vec3> OneLineGrid::CalculateGrid(int32_t count) const {
    std::vector<glm::vec3> offsets;
    for (int32_t i = 0; i < count; ++i) offsets.emplace_back(0.f, 0.f, -Spacing * float(i));
    return offsets;
}

std::vector<glm::vec3> TwoLinesGrid::CalculateGrid(int32_t count) const {
    std::vector<glm::vec3> offsets;
    for (int32_t i = 0; i < count; ++i) {
        // Even indexes open a row, odd ones copy the previous place and shift sideways: 0 to 3 get
        // z 0, 0, -8, -8 and x 0, 4, 0, 4.
        if (i % 2 == 0) offsets.emplace_back(0.f, 0.f, -RowStep * float(i));
        else offsets.push_back(offsets[size_t(i - 1)] + glm::vec3(LineGap, 0.f, 0.f));
    }
    return offsets;
}

}  // namespace game
