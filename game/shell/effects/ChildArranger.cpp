/*
 * ArrangeChildren picks a unit vector for the axis and multiplies it by each child's index and the
 * spacing, replacing the whole local position, so any offset on the other two axes is lost.
 */
#include "game/shell/effects/ChildArranger.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(game::ChildArranger, "ChildArranger");
ENGINE_REGISTER_COMPONENT(game::ChildNavigationEditor, "ChildNavigationEditor");

namespace game {

void ChildArranger::ArrangeChildren() {
    engine::Transform& self = Owner().GetTransform();
    glm::vec3 along(0.f);
    switch (alignmentAxis) {
        case Axis::X: along = {1.f, 0.f, 0.f}; break;
        case Axis::Y: along = {0.f, 1.f, 0.f}; break;
        case Axis::Z: along = {0.f, 0.f, 1.f}; break;
        default: break;
    }
    // With spacing 2 the children land at 0, 2 and 4.
    for (int i = 0; i < self.ChildCount(); ++i)
        if (engine::Transform* child = self.Child(i)) child->SetLocalPosition(along * (spacing * float(i)));
}

}  // namespace game
