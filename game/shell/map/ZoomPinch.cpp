/*
 * Measures each frame how far a two-finger pinch has closed and feeds it to the zoom axis, sending
 * 0 without a pinch so that no old value lingers.
 */
#include "game/shell/map/ZoomPinch.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/input/InputSystem.h"

ENGINE_REGISTER_COMPONENT(game::ZoomPinch, "ZoomPinch");

namespace game {

void ZoomPinch::OnFrame() {
    const engine::InputSystem& input = engine::InputSystem::Current();
    deltaMagnitudeDiff = 0.f;
    if (touching && input.TouchCount() == 2) {
        const engine::Touch a = input.GetTouch(0), b = input.GetTouch(1);
        // Taking off each touch's delta recovers its previous position: fingers going from 200 to
        // 180 pixels apart give 20.
        const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        deltaMagnitudeDiff = before - glm::distance(a.position, b.position);
    }
    zoomAxis.Update(deltaMagnitudeDiff);
}

}  // namespace game
