/*
 * Connects a stat's row to the shared UpgradeManager. The row reads its stored level at start,
 * passes button presses on to the manager, and recolours its button when enabled and after each
 * press.
 */
#include "game/progress/upgrades/UpgradeElement.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/stats/StatsManager.h"
#include "game/progress/upgrades/UpgradeManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeElement, "UpgradeElement");

namespace {
UpgradeManager* Manager() {
    UpgradeManager* manager = UpgradeManager::Instance();
    if (!manager) engine::Log::Error("UpgradeElement: there is no UpgradeManager in the scene");
    return manager;
}
}  // namespace

void UpgradeElement::OnStart() { ShowLevel(StatsManager::GetStat(stat)); }

void UpgradeElement::ShowLevel(int level) {
    if (engine::Slider* bar = progressBar.Get()) bar->SetValue(float(level));
}

// On success the manager moves the bar itself through ShowLevel. The button is refreshed either
// way, since a higher stat level may need a higher player level.
void UpgradeElement::Upgrade() {
    if (UpgradeManager* manager = Manager()) manager->Upgrade(*this);
    UpdateButtonImage();
}

void UpgradeElement::UpdateButtonImage() {
    engine::Image* image = ButtonImage.Get();
    UpgradeManager* manager = UpgradeManager::Instance();
    // EnoughLevelForStatUping needs the player's level, so without player info the colour is left
    // alone.
    if (!image || !manager || !PlayerInfoManager::Instance()) return;
    engine::Color color = engine::Color::white;
    color.a = manager->EnoughLevelForStatUping(*this) ? 1.f : 0.3f;
    image->SetColor(color);
}

void UpgradeElement::SwitchButton() {
    if (UpgradeManager* manager = Manager()) manager->SwitchBackground(panel);
}

}  // namespace game
