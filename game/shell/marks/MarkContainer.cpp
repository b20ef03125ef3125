/*
 * Applies a kind's details to a mark's view and to the container's own fields, and later releases
 * both references, checking that the view still exists before using it.
 */
#include "game/shell/marks/MarkContainer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/shell/marks/MarkListBase.h"

namespace game {

MarkContainer::MarkContainer(UIMarkViewBase* view, engine::Transform* t, const MarkDetails& details) : mark(view), target(t) {
    SetupMark(details);
}

void MarkContainer::SetupMark(const MarkDetails& details) {
    UIMarkViewBase* view = mark.Get();
    if (!view) return;
    view->SetIconSprite(details.icon);
    view->SetIconColor(details.color);
    view->GetTransform().SetLocalScale(details.scale);
    MinDistanceView = details.hideDistance;
    offset = engine::Vec3(details.offset.x, details.offset.y, 0.f);
}

void MarkContainer::FreeResources() {
    target.Reset();
    // Destroys the view's whole object, not just the component. The reset after it makes a second
    // call harmless.
    if (UIMarkViewBase* view = mark.Get()) view->Owner().GetWorld().Destroy(&view->Owner());
    mark.Reset();
}

}  // namespace game
