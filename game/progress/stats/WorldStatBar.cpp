/*
 * Draws a character's stat as a scaled bar with a label. OnCreate fills the references that were
 * left unset, and UpdateDisplayValue then hides the children or updates the bar, label and
 * rotation from the current and max values.
 */
#include "game/progress/stats/WorldStatBar.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

ENGINE_REGISTER_COMPONENT(game::WorldStatBar, "WorldStatBar");

namespace game {

void WorldStatBar::OnCreate() {
    CharacterStatDisplay::OnCreate();
    if (!CamTrf.Live())
        if (engine::Camera* camera = engine::Camera::Main()) CamTrf.Reset(&camera->GetTransform());
    if (!TextMesh.Live()) TextMesh.Reset(GetComponentInChildren<engine::TextMesh>(true));
    // A list that was already filled is kept, so only an empty one takes in the direct children.
    if (Children.empty())
        for (engine::Transform* child : GetTransform().Children()) Children.emplace_back(&child->Owner());
}

std::string WorldStatBar::Label(float fraction) {
    // Rounding can reach the ends while the bar still shows: 0.996 gives "100/100" and 0.004 gives
    // "0/100".
    return std::to_string(int(std::lround(fraction * 100.f))) + ofHundredString;
}

void WorldStatBar::UpdateDisplayValue() {
    // Written as a negation so that a NaN also hides the bar. Past this point max is above 0,
    // which the division needs.
    if (!(current > 0.f && current < max)) {
        SetStatBarActive(false);
        return;
    }
    SetStatBarActive(true);
    percentage = current / max;
    if (engine::Transform* front = SpriteFrontTrf.Live()) {
        glm::vec3 scale = front->LocalScale();
        scale.x = percentage;
        front->SetLocalScale(scale);
    }
    if (engine::TextMesh* text = TextMesh.Live()) text->SetText(Label(percentage));
    if (!CamTrf.Live())
        if (engine::Camera* camera = engine::Camera::Main()) CamTrf.Reset(&camera->GetTransform());
    if (const engine::Transform* cam = CamTrf.Live()) GetTransform().SetRotation(cam->Rotation());
}

void WorldStatBar::SetStatBarActive(bool on) {
    if (isSetActive == on) return;
    // Set before the loop, so a hook that asks for the same state again returns at once.
    isSetActive = on;
    // Showing a child may run its hooks, which may change the list: walk it by index.
    for (size_t i = 0; i < Children.size(); ++i)
        if (engine::SceneObject* object = Children[i].Live()) object->SetActive(on);
}

}  // namespace game
