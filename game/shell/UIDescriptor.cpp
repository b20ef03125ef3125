/*
 * Places a single reusable tooltip beside an interface element and hides it after a real-time
 * delay. ShowInfo moves this object under the target, sets the text and starts HideAfter, which
 * ends in HideInfo. The handle of the pending hide ties the calls together, so at most one
 * countdown matters at a time.
 */
#include "game/shell/UIDescriptor.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(game::UIDescriptor, "UIDescriptor");

namespace game {

void UIDescriptor::OnCreate() {
    instance.Reset(this);
    myRectTransform.Reset(Owner().GetComponent<engine::RectLayout>());
}

void UIDescriptor::ShowInfo(engine::RectLayout* target, const std::string& description, float showedTime) {
    if (engine::RectLayout* container = Container.Get()) container->Owner().SetActive(true);
    engine::Transform& self = GetTransform();
    if (target) {
        self.SetParent(&target->GetTransform(), false);
        // The zero offset makes the position read next the target's own, which decides the screen
        // half. With a null target the tooltip stays where it was.
        self.SetLocalPosition(glm::vec3(0.f));
        // Toward the screen centre: down from the upper half, left from the right half.
        const glm::vec3 at = self.Position();
        const float down = at.y > float(engine::Screen::Height()) * 0.5f ? -1.f : 1.f;
        const float left = at.x > float(engine::Screen::Width()) * 0.5f ? -1.f : 1.f;
        const glm::vec2 own = myRectTransform ? myRectTransform->Size() : glm::vec2(0.f);
        const glm::vec2 other = target->Size();
        glm::vec3 local(0.f);
        // Half of both heights makes the edges touch: heights 100 and 40 in the upper half give
        // -70.
        local.y = down * (own.y * 0.5f + other.y * 0.5f);
        local.x = left * (own.x * 0.5f + other.x * 0.5f);
        self.SetLocalPosition(local);
    }
    self.SetLocalScale(glm::vec3(1.f));
    if (engine::Text* text = DescriptionText.Get()) text->SetText(description);
    // An earlier countdown left running would hide the new text too soon.
    StopRoutine(pendingHide);
    pendingHide = StartRoutine(HideAfter(showedTime));
}

void UIDescriptor::HideInfo() {
    if (engine::RectLayout* container = Container.Get()) container->Owner().SetActive(false);
    StopRoutine(pendingHide);
    pendingHide = {};
}

engine::Routine UIDescriptor::HideAfter(float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    HideInfo();
}

}  // namespace game
