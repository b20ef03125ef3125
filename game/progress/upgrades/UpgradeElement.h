#pragma once
// One stat's row on the upgrade screen: its tab, its stat, the upgrade button's image (dimmed
// while the player level does not allow the next stat level) and a progress bar showing the
// stat level 0 to 5.

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/progress/upgrades/PanelsList.h"
#include "game/progress/stats/StatsList.h"

namespace game {

class UpgradeElement : public engine::Component {
public:
    PanelsList panel = PanelsList::none;
    StatsList stat = StatsList::none;
    engine::Ref<engine::Image> ButtonImage;
    engine::Ref<engine::Slider> progressBar;

    // The bar shows the stat's stored level.
    void OnStart() override;
    void OnEnable() override { UpdateButtonImage(); }

    // Bound to the row's button: spends a point on the stat, then refreshes the button.
    void Upgrade();
    // Opaque white while the player level allows the next stat level, else 30 % alpha.
    void UpdateButtonImage();
    // Bound to the tab button.
    void SwitchButton();

    // The bar's level, when the row has a bar.
    void ShowLevel(int level);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("panel", &UpgradeElement::panel);
        v.Field("stat", &UpgradeElement::stat);
        v.Field("ButtonImage", &UpgradeElement::ButtonImage);
        v.Field("progressBar", &UpgradeElement::progressBar);
        v.Method("Upgrade", &UpgradeElement::Upgrade);
        v.Method("SwitchButton", &UpgradeElement::SwitchButton);
    }
};

}  // namespace game
