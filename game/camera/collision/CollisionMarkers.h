#pragma once
// Markers placed on scene objects to steer the camera collision: IgnoreCollision lets the
// camera pass through an object (for all modes, or only for the listed ones);
// TransparentCollision lets it pass and fades the object while it hides the hero.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/camera/Modes.h"

namespace game {

class IgnoreCollision : public engine::Component {
public:
    std::vector<Modes::Type> NeededCameraMods;

    // True when NeededCameraMods is empty or lists the current camera mode's kind.
    bool IsWorkingForCurrentCamera() const;
    bool IsWorkingFor(std::optional<Modes::Type> current) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("NeededCameraMods", &IgnoreCollision::NeededCameraMods);
    }
};

class TransparentCollision : public engine::Component {};

}  // namespace game
