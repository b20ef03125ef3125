/*
 * Follow subscribes to the upgrade points and applies the current number; from then on the event
 * alone drives the button, which lets it reappear after it has deactivated its own object.
 */
#include "game/shell/hud/LevelUpedButton.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/progress/PlayerInfoManager.h"

ENGINE_REGISTER_COMPONENT(game::LevelUpedButton, "LevelUpedButton");

namespace game {

void LevelUpedButton::OnCreate() { following = Follow(); }

// The player's values may come on after the button in the same scene.
void LevelUpedButton::OnStart() {
    // The flag keeps a button that already joined at creation from subscribing twice.
    if (!following) following = Follow();
}

bool LevelUpedButton::Follow() {
    PlayerInfoManager* values = PlayerInfoManager::Instance();
    if (!values) return false;
    // The callback holds a reference rather than a bare pointer, so a change arriving when the
    // button no longer resolves is ignored.
    const engine::Ref<LevelUpedButton> self(this);
    values->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, this, [self](int32_t points) {
        if (LevelUpedButton* button = self.Get()) button->Activator(points);
    });
    // The event reports only changes, so the present number has to be applied here.
    Activator(values->GetInfoValue(PlayerInfoType::UpgradePoints));
    return true;
}

void LevelUpedButton::Activator(int32_t points) { Owner().SetActive(points > 0); }

}  // namespace game
