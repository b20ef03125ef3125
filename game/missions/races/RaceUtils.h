#pragma once
// Small helpers of the street races: the grid turned to the start's rotation, swapping two
// grid places, locking the race car's controls through the countdown and the finish, and the
// on-screen arrow that points at the next checkpoint.

#include <cstddef>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

class VehicleController;

struct RaceUtils {
    // The offsets turned by `rotation` about the start point.
    static std::vector<glm::vec3> CalculateGridAdvanced(const std::vector<glm::vec3>& positions, const glm::quat& rotation);
    // Swaps two entries; nothing when either index is outside the list.
    template <class T>
    static void SwapElements(std::vector<T>& list, size_t a, size_t b) {
        if (a < list.size() && b < list.size()) std::swap(list[a], list[b]);
    }
    // A blocked controller does not drive (a motorcycle also counts as crashed); nothing
    // without a controller.
    static void BlockVehicleControl(VehicleController* vehicleController, bool block);
    // The screen's arrow aimed at `target` and shown or hidden.
    static void RefreshCheckPointArrow(engine::Transform* target, bool activate);
};

}  // namespace game
